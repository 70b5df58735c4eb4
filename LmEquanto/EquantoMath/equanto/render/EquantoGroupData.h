#ifndef EQUANTOGROUPDATA_H
#define EQUANTOGROUPDATA_H

#include "EquantoGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QKeySequence>

class EquantoRenderer;
class FBtnToolbarSet;

// One toolbar button as the formula dialogs of the plug-ins show it.
struct EQUANTO_EXPORT EquantoButtonData
{
    QString imagePath;
    QString iconName;
    QString id;
    // The English name of the description file; screens show it through
    // equantoButtonTitle().
    QString name;
    QString toolTip;
    QList<QKeySequence> hotKeys;
};

// One ready-made formula with its preview picture.
struct EQUANTO_EXPORT EquantoCommonData
{
    QString mathml;
    QString svgPath;
    QString plainText;
    // Lower-case hexadecimal MD5 of the plain text (UTF-8).
    QString md5;
};

// A named group of buttons and formulas.
struct EQUANTO_EXPORT EquantoGroupData
{
    QList<EquantoButtonData> buttons;
    QList<EquantoCommonData> formulas;
    QString name;
    QString key;
};

// The three process-wide lists, built on first use and kept: the base groups
// (buttons and formulas by grouping key), the advanced groups (one a visible
// toolbar) and the common formulas by category. Missing previews are drawn
// while a list is built; present ones are kept.
EQUANTO_EXPORT QList<EquantoGroupData> equantoBaseGroupInfos();
EQUANTO_EXPORT QList<EquantoGroupData> equantoAdvanceGroupInfos();
EQUANTO_EXPORT QList<EquantoGroupData> equantoCommonList();

// A button's name as the screen shows it: translated in the context
// "EquantoButtons" of the formula library's translations (LmEquanto_<LANG>),
// the name itself where no translation is installed. Identifiers and icon
// files keep the English name.
EQUANTO_EXPORT QString equantoButtonTitle(const QString &name);

// A group's name as the screen shows it: translated in the context
// "EquantoToolbars" (the base groups are named in Chinese in the toolbars'
// files, the others in English), the name itself where no translation is
// installed.
EQUANTO_EXPORT QString equantoToolbarTitle(const QString &name);

// The pieces the lists are made of.
// The preview folder: "<data folder>/data/math/", made when missing.
EQUANTO_EXPORT QString equantoPreviewFolder();
// A preview's file name: the MD5 of the formula's MathML and of the version of
// the drawing, so that two formulas with one plain text have two previews and
// a changed drawing makes new ones.
EQUANTO_EXPORT QString equantoPreviewFileName(const QString &mathml);
// The common groups of a formula file (a JSON array of {"Category", "Formula"}
// objects); a category given twice keeps its last entry; groups in ascending
// key order. renderer may be null (no previews are drawn).
EQUANTO_EXPORT QList<EquantoGroupData> equantoCommonGroupsFrom(const QByteArray &json, EquantoRenderer *renderer,
                                                             const QString &folder);
// The base and advanced groups of a toolbar set, with the formulas of the
// formula file under their base groups.
EQUANTO_EXPORT void equantoToolbarGroupsFrom(const FBtnToolbarSet &set, const QByteArray &json,
                                            EquantoRenderer *renderer, const QString &folder,
                                            QList<EquantoGroupData> &base, QList<EquantoGroupData> &advanced);
// The library's formula file.
EQUANTO_EXPORT QByteArray equantoCommonFormulaFile();
// How many previews this process has drawn.
EQUANTO_EXPORT int equantoPreviewsDrawn();

#endif // EQUANTOGROUPDATA_H
