#ifndef LMWEBBUS_H
#define LMWEBBUS_H

// Bus words of the embedded browser and of sign-in results. They join
// LmBus.h, which most of the tree includes, at its next whole rebuild.

#include "LmBus.h"

namespace LmBus {
namespace Topic {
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

// Posted topics of the web plug-ins whose handlers live outside this tree;
// they join outwardOnlyTopics at its next whole rebuild.
constexpr const char* webOutwardOnlyTopics[] = {
    Topic::DocumentPptSyncCloud, // the cloud sync of the start window
};

// Topics of outwardOnlyTopics that a plug-in of this tree hears now; they
// leave that list at its next whole rebuild.
constexpr const char* webHeardTopics[] = {
    Topic::DocumentAddDoc, // the documents plug-in
    Topic::MathDialog,     // the formula tool
};

namespace Key {
constexpr char Names[] = "names";
} // namespace Key

namespace Author {
constexpr char QuestionBank[] = "LmQuestionBank";
} // namespace Author

namespace Title {
constexpr char Result[] = "result";
} // namespace Title

// Values of Key::Sender in login results.
namespace Sender {
constexpr char WebSketchpad[] = "LmWebSketchpadPlugin";
constexpr char QuestionBank[] = "LmQuestionPlugin";
} // namespace Sender

namespace AppProperty {
// Folder of the embedded browser's cache and storage.
constexpr char CefCachePath[] = "cefCachePath";
// The signed-in cloud user: id, name and picture address.
constexpr char UserId[] = "uuid";
constexpr char UserName[] = "userName";
constexpr char UserAvatar[] = "viaurl";
} // namespace AppProperty
} // namespace LmBus

#endif // LMWEBBUS_H
