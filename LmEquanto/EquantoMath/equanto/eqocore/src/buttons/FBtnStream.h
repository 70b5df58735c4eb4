#ifndef FBTNSTREAM_H
#define FBTNSTREAM_H

#include "EquantoGlobal.h"
#include "FBtnModel.h"

class QDataStream;

// Stream form of the toolbar set and its records (Qt data stream, version 11).
// The writers write what the compiled toolbar set file holds; the readers read
// into the object given only when the whole record reads and is sound (a
// program that reaches outside its button, a colour type QColor does not know,
// a count beyond what the stream still holds make it unsound); then they
// return false and set the stream's status.

EQUANTO_EXPORT void writeContentInfo(QDataStream &out, const ContentInfo &content);
EQUANTO_EXPORT bool readContentInfo(QDataStream &in, ContentInfo &content);
EQUANTO_EXPORT void writeSlotRecord(QDataStream &out, const SlotRecord &slot);
EQUANTO_EXPORT bool readSlotRecord(QDataStream &in, SlotRecord &slot);
EQUANTO_EXPORT void writeGraphicsObjectRecord(QDataStream &out, const GraphicsObjectRecord &record);
EQUANTO_EXPORT bool readGraphicsObjectRecord(QDataStream &in, GraphicsObjectRecord &record);
EQUANTO_EXPORT void writeButton(QDataStream &out, const FXmlBtn &button);
EQUANTO_EXPORT bool readButton(QDataStream &in, FXmlBtn &button);
EQUANTO_EXPORT void writeToolbar(QDataStream &out, const FBtnToolbar &toolbar);
EQUANTO_EXPORT bool readToolbar(QDataStream &in, FBtnToolbar &toolbar);
EQUANTO_EXPORT void writeNameMap(QDataStream &out, const FBtnNameMap &map);
EQUANTO_EXPORT bool readNameMap(QDataStream &in, FBtnNameMap &map);
// The set without the file header: toolbars, spareA, spareB and the maps.
EQUANTO_EXPORT void writeToolbarSet(QDataStream &out, const FBtnToolbarSet &set);
EQUANTO_EXPORT bool readToolbarSet(QDataStream &in, FBtnToolbarSet &set);

// The header of the compiled toolbar set file.
EQUANTO_EXPORT QString toolbarSetFileVersion(); // "4.0.0.QT"

#endif // FBTNSTREAM_H
