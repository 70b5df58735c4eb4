#ifndef LMBUS_H
#define LMBUS_H

// The words plug-ins meet by: event topics, event titles and property keys,
// sender tags, service ids and application-wide property names. Every
// plug-in, the controller and the main program take them from here; no other
// file spells one out.
//
// A topic that a plug-in posts is heard by a handler somewhere in the tree,
// or is listed in LmBus::outwardOnlyTopics (for plug-ins that are not part
// of this tree yet, or for peers outside the process); the bus vocabulary
// test checks both.

// ---- service ids (string literals: Q_DECLARE_INTERFACE and moc need them so)
#define LmCoreInterface_iid "org.lm.service.board.LmCoreInterface"
#define LmImportService_iid "org.lm.service.board.LmImportService"
#define LmQZipService_iid "org.lm.service.board.LmQZipService"
#define LmExportService_iid "org.lm.service.board.LmExportService"
#define LmResourcesManagerService_iid "org.lm.service.board.LmResourcesManagerService"
#define LmUploadService_iid "org.lm.service.board.LmUploadService"
#define LmFileDialogService_iid "org.lm.service.board.LmFileDialogService"
#define LmLoginModelService_iid "org.lm.service.board.LmLoginModelService"
#define LmChemicaService_iid "org.lm.service.board.LmChemicaService"

namespace LmBus {

// The event admin plug-in's symbolic name, started with the framework.
constexpr char EventAdminPlugin[] = "org.commontk.eventadmin";

namespace Topic {
// The controller's save and paste requests (titles DocumentSave ... PasteFiles).
constexpr char Controller[] = "org/vantrel/lmmaincontroller";
// A picture to put on the main board ("content" the file; ImageWidth,
// ImageHeight, Flags, Type, Location).
constexpr char ViewAddImage[] = "org/vantrel/view/addImg";
constexpr char PenColorChanged[] = "org/vantrel/view/penColorChanged";
constexpr char PenWidthChanged[] = "org/vantrel/view/penWidthChanged";
constexpr char EraseWidthChanged[] = "org/vantrel/view/eraseWidthChanged";
// Pen input of a remote board.
constexpr char RemoteReceive[] = "org/vantrel/remote/receive";
// Group or ungroup the selected items of the current page.
constexpr char Group[] = "org/vantrel/lmgroup/group";
constexpr char Ungroup[] = "org/vantrel/lmgroup/ungroup";
// The grouping hand-shake with the animation plug-in ("items" both ways).
constexpr char AnimationItemGroup[] = "org/vantrel/animation_item_group";
constexpr char AnimationItemUngroup[] = "org/vantrel/animation_item_ungroup";
constexpr char AnimationItemGroupDone[] = "org/vantrel/animation_item_group_done";
constexpr char AnimationItemUngroupDone[] = "org/vantrel/animation_item_ungroup_done";
// Pictures to put on the main board as one undo step ("files").
constexpr char MaterialAddImages[] = "org/vantrel/material/addimages";
// The animations of an opened lesson are ready (its media may autoplay now).
constexpr char AnimationLoadDone[] = "org/vantrel/animation_load_done";
// Files for the documents plug-in to put on the board ("files").
constexpr char DocumentAddDoc[] = "org/vantrel/lmdocument/adddoc";
// Requests of the cloud plug-in (the settings dialog: Title::ShowSetting).
constexpr char Cloud[] = "org/vantrel/LmBoard/LmCloud";
// Requests to open the formula dialog and the function dialog (title
// OpenMathDialog or OpenFunctionDialog, key Sender).
constexpr char MathDialog[] = "org/vantrel/LmBoard/LmMath";
constexpr char FunctionDialog[] = "org/vantrel/LmBoard/Function";
// The login plug-in finished a sign-in started for a plug-in (title Result,
// key Sender the plug-in's tag, e.g. Sender::WebSketchpad).
constexpr char Login[] = "org/vantrel/LmBoard/login";
// Web media for the documents plug-in to put on the board as cards
// ("files": addresses, "names": display names, one each).
constexpr char DocumentAddWebMedia[] = "org/vantrel/lmdocument/addwebmedia";
// The slide file named on the command line has its cloud preview (no
// properties); heard outside the board.
constexpr char DocumentPptSyncCloud[] = "org/vantrel/lmdocument/pptsynccloud";
} // namespace Topic

// Posted topics whose handlers live outside this tree for now.
constexpr const char* outwardOnlyTopics[] = {
    Topic::DocumentPptSyncCloud, // the cloud sync of the start window
};

namespace Title {
constexpr char DocumentSave[] = "documentSave";
constexpr char DocumentSaveAs[] = "documentSaveAs";
constexpr char LocalDocumentSave[] = "localDocumentSave";
constexpr char PasteText[] = "pasteText";
constexpr char PasteHtml[] = "pasteHtml";
constexpr char PasteFiles[] = "pasteFiles";
constexpr char AddImage[] = "addImg";
constexpr char AddIcon[] = "addIcon";
constexpr char PenColorChanged[] = "penColorChanged";
constexpr char PenWidthChanged[] = "penWidthChanged";
constexpr char EraseWidthChanged[] = "eraseWidthChanged";
constexpr char ShowSetting[] = "showSetting";
constexpr char OpenMathDialog[] = "openMathDialog";
constexpr char OpenFunctionDialog[] = "openFunctionDialog";
constexpr char Result[] = "result";
} // namespace Title

namespace Key {
constexpr char Title[] = "title";       // the action
constexpr char Content[] = "content";   // the value
constexpr char Author[] = "author";     // the sender's tag (LmBus::Author)
constexpr char Items[] = "items";       // QList<QGraphicsItem*>
constexpr char Files[] = "files";
constexpr char Text[] = "text";
constexpr char Html[] = "html";
constexpr char ImageWidth[] = "imgWidth";
constexpr char ImageHeight[] = "imgHeight";
constexpr char Flags[] = "flags";
constexpr char Type[] = "type";
constexpr char Location[] = "location";
constexpr char X[] = "x";               // subject pictures: the button's usage code
constexpr char Y[] = "y";               // subject pictures: the vertical offset
constexpr char Sender[] = "sender";     // dialog requests: the asking plug-in
constexpr char Names[] = "names";
} // namespace Key

// Values of Key::Type.
namespace Type {
constexpr char Split[] = "split";
} // namespace Type

// Sender tags ("author").
namespace Author {
constexpr char Controller[] = "LmMainController";
constexpr char Pen[] = "LmPen";
constexpr char Split[] = "LmSplit";
constexpr char SubjectPack[] = "LmSubjectPack";
constexpr char Cloud[] = "LmCloud";
constexpr char MathSub[] = "LmMathSub";
constexpr char QuestionBank[] = "LmQuestionBank";
} // namespace Author

// Values of Key::Sender in login results.
namespace Sender {
constexpr char WebSketchpad[] = "LmWebSketchpadPlugin";
constexpr char QuestionBank[] = "LmQuestionPlugin";
} // namespace Sender

// Dynamic properties of the application object.
namespace AppProperty {
constexpr char BigScreen[] = "bigScreen";
constexpr char ScreenPhySize[] = "screenPhySize";
constexpr char AppId[] = "RuVorurEvizuAppId";
constexpr char Domain[] = "domain";
constexpr char ApiBase[] = "apiBase";
constexpr char Token[] = "token";
constexpr char ScenarioType[] = "scenarioType";
// QRect in global coordinates: the area the animation panels' pop-up menus stay in.
constexpr char MenuValidRect[] = "a_menu_valid_rect";
// Folder of the embedded browser's cache and storage.
constexpr char CefCachePath[] = "cefCachePath";
// The signed-in cloud user: id, name and picture address.
constexpr char UserId[] = "uuid";
constexpr char UserName[] = "userName";
constexpr char UserAvatar[] = "viaurl";
// bool: the board's window is up while its plug-ins still start behind it;
// false once they all started (lmAfterStartUp).
constexpr char StartingBehindWindow[] = "lmStartingBehindWindow";
} // namespace AppProperty

} // namespace LmBus

#endif // LMBUS_H
