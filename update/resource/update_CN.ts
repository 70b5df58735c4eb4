<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message><source>Information</source><translation>信息</translation></message>
    <message><source>Dear customers, the upgrade program needs administrator privileges to run</source><translation>尊敬的客户，需要管理员权限才能运行升级程序</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Warm Remind</source><translation>警告</translation></message>
    <message><source>The respect customer, need administrator privileges to run the upgrade process</source><translation>尊敬的客户，需要管理员权限才能运行升级程序</translation></message>
</context>
<context>
    <name>UpdateDialog</name>
    <message><source>Download, please be patient...</source><translation>下载，请耐心等待...</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>The download is complete</source><translation>下载完成</translation></message>
    <message><source>The upgrade failed, please go to the official website to download again</source><translation>升级失败，请去官网进行下载</translation></message>
    <message><source>error</source><translation>错误</translation></message>
</context>
<context>
    <name>UpdateDownloader</name>
    <message><source>write %1 file failed</source><translation>写入%1文件失败</translation></message>
    <message><source>There is not enough free disk space for the update: %1 MB are needed, %2 MB are free</source><translation>磁盘空间不足，无法下载更新：需要 %1 MB，可用 %2 MB</translation></message>
    <message><source>The update server sent %1 without saying how large it is, and it is larger than %2 KB</source><translation>更新服务器发送的 %1 未标明大小，且超过 %2 KB</translation></message>
    <message><source>The update server sent %1 larger than it announced (%2 bytes)</source><translation>更新服务器发送的 %1 大于其声明的大小（%2 字节）</translation></message>
</context>
<context>
    <name>UpdateMain</name>
    <message><source>Connect to the server failed</source><translation>连接服务器失败</translation></message>
    <message><source>OK</source><translation>确认</translation></message>
    <message><source>The upgrade failed, please go to the official website to download again</source><translation>升级失败，请去官网进行下载</translation></message>
    <message><source>error</source><translation>错误</translation></message>
    <message><source>Information</source><translation>信息</translation></message>
    <message><source>No update address is set: updates cannot be looked for</source><translation>未设置更新地址，无法检查更新</translation></message>
    <message><source>The board's version &quot;%1&quot; cannot be read: updates cannot be looked for</source><translation>无法读取白板的版本“%1”，无法检查更新</translation></message>
    <message><source>The update address %1 is refused: %2</source><translation>更新地址 %1 被拒绝：%2</translation></message>
    <message><source>The update server at %1 gave no usable answer: %2</source><translation>更新服务器 %1 没有可用的回答：%2</translation></message>
    <message><source>The board is up to date (version %1)</source><translation>白板已是最新版本（%1）</translation></message>
    <message><source>The downloaded update differs from the one the server listed</source><translation>下载的更新与服务器列出的不一致</translation></message>
    <message><source>The update server listed no usable package address or digest</source><translation>更新服务器没有给出可用的安装包地址或校验值</translation></message>
    <message><source>A downloaded file differs from the one the server listed</source><translation>下载的文件与服务器列出的不一致</translation></message>
    <message><source>The update lists files it may not write: %1</source><translation>更新列出了不允许写入的文件：%1</translation></message>
    <message><source>Ask the administrator to update the installed board.</source><translation>请联系管理员更新已安装的白板。</translation></message>
    <message><source>The program folder %1 cannot be written, so no update can be installed. %2</source><translation>无法写入程序文件夹 %1，因此无法安装更新。%2</translation></message>
    <message><source>%1 is in the way of %2, so the update cannot be installed. %3</source><translation>%1 挡住了 %2，因此无法安装更新。%3</translation></message>
    <message><source>The folder %1 cannot be written, so the update cannot be installed. %2</source><translation>无法写入文件夹 %1，因此无法安装更新。%2</translation></message>
    <message><source>A folder is in the way of %1, so the update cannot be installed. %2</source><translation>%1 处有一个文件夹，因此无法安装更新。%2</translation></message>
    <message><source>The board could not be closed, so the update was not installed. Close the board and start the update again.</source><translation>白板无法关闭，因此未安装更新。请关闭白板后重新开始升级。</translation></message>
</context>
</TS>
