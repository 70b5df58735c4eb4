<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnswerOrSelection</name>
    <message>
        <source>ID_RushAnswer</source>
        <translation>Rush answer</translation>
    </message>
    <message>
        <source>ID_RandomSelect</source>
        <translation>Random pick</translation>
    </message>
    <message>
        <source>ID_Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ID_Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ID_Answer_Again</source>
        <translation>Answer again</translation>
    </message>
    <message>
        <source>ID_Start_Again</source>
        <translation>Pick again</translation>
    </message>
    <message>
        <source>selecting</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>find not</source>
        <translation>No student found</translation>
    </message>
</context>
<context>
    <name>LmUserAnswerWgt</name>
    <message>
        <source>ID_Good</source>
        <translation>Well done</translation>
    </message>
    <message>
        <source>ID_ComeOn</source>
        <translation>Keep it up</translation>
    </message>
</context>
<context>
    <name>LmEvaluationWgt</name>
    <message>
        <source>PDF Files(*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>ID_Good</source>
        <translation>Well done</translation>
    </message>
    <message>
        <source>ID_ComeOn</source>
        <translation>Keep it up</translation>
    </message>
    <message>
        <source>ID_Class_Evaluate</source>
        <translation>Class evaluation</translation>
    </message>
    <message>
        <source>ID_Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ID_Save_Ok</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>ID_Save_Fail</source>
        <translation>Saving failed; please choose another place</translation>
    </message>
</context>
<context>
    <name>LmEvaluationListTitle</name>
    <message>
        <source>ID_Class_Evaluate</source>
        <translation>Class evaluation</translation>
    </message>
</context>
<context>
    <name>LmUserEvaluationWgt</name>
    <message>
        <source>Who is this</source>
        <translation>Who is this?</translation>
    </message>
</context>
<context>
    <name>LmEvaluationShareQRCodeWgt</name>
    <message>
        <source>ID_Clicked_Again</source>
        <translation>Sharing failed; click to try again</translation>
    </message>
    <message>
        <source>ID_Loading</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>LmSaveRecordWgt</name>
    <message>
        <source>ID_Bool_Save</source>
        <translation>Save the record?</translation>
    </message>
    <message>
        <source>ID_Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ID_Cancle</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LmCheckWorkNumWgt</name>
    <message>
        <source>ID_CheckWork</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>ID_CheckWork_Count</source>
        <translation>Students present</translation>
    </message>
    <message>
        <source>ID_Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>ID_Btn_Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ID_Btn_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ID_CheckWork_Close</source>
        <translation>Close the attendance?</translation>
    </message>
    <message>
        <source>ID_No_Camera</source>
        <translation>No camera found; please connect a camera</translation>
    </message>
    <message>
        <source>ID_No_Face_Count</source>
        <translation>Face counting is not available</translation>
    </message>
</context>
<context>
    <name>LmCheckWorkListWgt</name>
    <message>
        <source>ID_CheckWork</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>ID_CheckWork_Count</source>
        <translation>Students present</translation>
    </message>
    <message>
        <source>ID_Btn_Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ID_Btn_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ID_CheckWork_Close</source>
        <translation>Close the attendance?</translation>
    </message>
</context>
<context>
    <name>LmBehaviorImpl</name>
    <message>
        <source>ID_Rush_to_Answer</source>
        <translation>Rush answer</translation>
    </message>
    <message>
        <source>ID_Random_Selection</source>
        <translation>Random pick</translation>
    </message>
    <message>
        <source>ID_Standard_Class</source>
        <translation>Behaviour recognition</translation>
    </message>
    <message>
        <source>ID_Evaluation_List</source>
        <translation>Evaluation list</translation>
    </message>
    <message>
        <source>ID_CheckWork</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>ID_SET_IP</source>
        <translation>Enter the IP address of the behaviour analysis box to set it up</translation>
    </message>
    <message>
        <source>ID_Check_IP</source>
        <translation>The behaviour analysis box's IP address may be wrong</translation>
    </message>
    <message>
        <source>ID_USE</source>
        <translation>Behaviour analysis can be used once it is set up</translation>
    </message>
</context>
<context>
    <name>LmBehaviorTipWgt</name>
    <message>
        <source>ID_Cancle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ID_OK</source>
        <translation>Set up</translation>
    </message>
</context>
<context>
    <name>LmSetIPWgt</name>
    <message>
        <source>ID_Cancle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ID_IP_Rule</source>
        <translation>Four numbers 0–255 joined by dots, no port</translation>
    </message>
    <message>
        <source>ID_IP_Save</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ID_Edit_IP</source>
        <translation>Enter the behaviour analysis box's IP address</translation>
    </message>
</context>
<context>
    <name>LmStandardClassWgt</name>
    <message>
        <source>ID_StandardClass</source>
        <translation>Behaviour recognition</translation>
    </message>
    <message>
        <source>ID_StandarClass</source>
        <translation>Behaviour recognition</translation>
    </message>
    <message>
        <source>ID_Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ID_Standard_Class_Violation_Count</source>
        <translation>Behaviour statistics</translation>
    </message>
    <message>
        <source>ID_Save_Ok</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>ID_Save_Fail</source>
        <translation>Saving failed; please choose another place</translation>
    </message>
    <message>
        <source>ID_HeadEar</source>
        <translation>Whispering</translation>
    </message>
    <message>
        <source>ID_StandUp</source>
        <translation>Standing up</translation>
    </message>
    <message>
        <source>ID_LieTable</source>
        <translation>Lying on the desk</translation>
    </message>
</context>
<context>
    <name>LmClassUserStateWgt</name>
    <message>
        <source>ID_HeadEar</source>
        <translation>Whispering</translation>
    </message>
    <message>
        <source>ID_StandUp</source>
        <translation>Standing up</translation>
    </message>
    <message>
        <source>ID_LieTable</source>
        <translation>Lying on the desk</translation>
    </message>
</context>
</TS>
