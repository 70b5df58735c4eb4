<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Are you sure to turn off the resource library?</source>
        <translation>Close the resource library?</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Download list</translation>
    </message>
    <message>
        <source>File added</source>
        <translation>File added</translation>
    </message>
    <message>
        <source>Question Bank</source>
        <translation>Question Bank</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource library</translation>
    </message>
    <message>
        <source>The network is abnormal. Check the network connection</source>
        <translation>The network is abnormal. Check the network connection</translation>
    </message>
    <message>
        <source>You can add up to 10 files at a time</source>
        <translation>You can add up to 10 files at a time</translation>
    </message>
</context>
<context>
    <name>LmQuestionBankImpl</name>
    <message>
        <source>Question Bank</source>
        <translation>Question Bank</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource library</translation>
    </message>
    <message>
        <source>No cloud service address is set up</source>
        <translation>No cloud service address is set up</translation>
    </message>
    <message>
        <source>Sign in with a cloud account to use the question bank</source>
        <translation>Sign in with a cloud account to use the question bank</translation>
    </message>
    <message>
        <source>Sign in with a cloud account to use the resource library</source>
        <translation>Sign in with a cloud account to use the resource library</translation>
    </message>
</context>
<context>
    <name>LmResourceWidget</name>
    <message>
        <source>Resource library</source>
        <translation>Resource library</translation>
    </message>
    <message>
        <source>Download list</source>
        <translation>Download list</translation>
    </message>
</context>
<context>
    <name>LmSelectedListDelegate</name>
    <message>
        <source>finish</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>Download failed; try again</translation>
    </message>
    <message>
        <source>wait</source>
        <translation>Waiting to download</translation>
    </message>
</context>
<context>
    <name>LmBlankWidget</name>
    <message>
        <source>Nothing here yet</source>
        <translation>Nothing here yet</translation>
    </message>
</context>
<context>
    <name>LmQuestionBankWidget</name>
    <message>
        <source>Question bank</source>
        <translation>Question bank</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>LmQuestionDlg</name>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
