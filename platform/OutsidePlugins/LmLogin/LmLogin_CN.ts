<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmLoginDialog</name>
    <message>
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Create the teacher profile of this computer</source>
        <translation>创建本机的教师账户</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Keep me signed in on this computer</source>
        <translation>在本机保持登录</translation>
    </message>
    <message>
        <source>Open the preparation board after signing in</source>
        <translation>登录后打开备课</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create and sign in</source>
        <translation>创建并登录</translation>
    </message>
    <message>
        <source>The name or the password is wrong.</source>
        <translation>姓名或密码错误。</translation>
    </message>
    <message>
        <source>Sign in with your cloud account</source>
        <translation>使用云账号登录</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>正在登录…</translation>
    </message>
</context>
<context>
    <name>LmLoginImpl</name>
    <message>
        <source>The name or the password is wrong.</source>
        <translation>姓名或密码错误。</translation>
    </message>
    <message>
        <source>Enter the account and the password.</source>
        <translation>请输入账号和密码。</translation>
    </message>
    <message>
        <source>The cloud did not sign you in.</source>
        <translation>云服务未能登录。</translation>
    </message>
    <message>
        <source>A sign-in is already under way.</source>
        <translation>已有登录正在进行。</translation>
    </message>
    <message>
        <source>The sign-in was cancelled.</source>
        <translation>登录已取消。</translation>
    </message>
</context>
<context>
    <name>LmLoginProfile</name>
    <message>
        <source>Please enter your name.</source>
        <translation>请输入姓名。</translation>
    </message>
    <message>
        <source>The name is longer than %1 characters.</source>
        <translation>姓名超过 %1 个字符。</translation>
    </message>
    <message>
        <source>Please enter a password.</source>
        <translation>请输入密码。</translation>
    </message>
</context>
</TS>
