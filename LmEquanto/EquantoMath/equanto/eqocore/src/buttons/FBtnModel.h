#ifndef FBTNMODEL_H
#define FBTNMODEL_H

#include "EquantoGlobal.h"
#include "FBtnAttr.h"
#include "FrelProgram.h"

#include <QColor>
#include <QMap>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class FS_TextStyles;

class DiagnosticList;
class AST_TXML_Tag;

// The MathML element a button (and a node made from it) stands for.
struct EQUANTO_EXPORT ContentInfo
{
    QString value;          // text of the element ("/" for an operator button)
    QString elementName;    // "mfrac", "menclose", "mtable"; null or empty for tokens
    QString left;           // fence characters of a bracket button
    QString right;
    QString type;           // "mo", "bracket", "table", a menclose notation, a number
    QString frame;
    QString mathmlTemplate;
    QString extraText;
    qint8 contentFlagA = 0;
    qint8 contentFlagB = 0;
    qint8 contentKind = 0;  // 0 presentation

    // Empty (not null) strings and zero bytes, as the button reader starts.
    void reset();
    bool operator==(const ContentInfo &o) const;
    bool operator!=(const ContentInfo &o) const { return !(*this == o); }
};

// One child frame of a formula node: position in percent of the formula's
// box, alignment bits (horizontal 1 left, 2 right, 3 centre; vertical 4 top,
// 8 bottom, 12 centre, 0 baseline) and size level.
struct EQUANTO_EXPORT SlotRecord
{
    QRectF rect = QRectF(0, 0, 100, 100);
    qint32 alignment = 15;
    qint32 level = 0;

    bool operator==(const SlotRecord &o) const
    {
        return rect == o.rect && alignment == o.alignment && level == o.level;
    }
};

// One graphic object of a formula button (fence, bar, arrow, box, rule).
struct EQUANTO_EXPORT GraphicsObjectRecord
{
    enum Shape { ShapeNone = 0, ShapeLine = 1, ShapeRect = 2, ShapeText = 3, ShapeSpline = 5, ShapeExtSpline = 6 };
    enum { EllipseBit = 0x1000 };

    // Defaults; the colour is the current style's pen colour.
    GraphicsObjectRecord();
    // A drawn object of the given shape, style and rectangle with the other
    // defaults; the path and the offset directions are kept.
    void initTableLine(qint32 shape, qint32 style, const QRectF &rect);
    bool operator==(const GraphicsObjectRecord &o) const;

    QString name;
    QString text;
    qint32 sourceLine = -1;
    qint32 shape = ShapeNone;
    qint32 style = 1;
    qint32 sizeMode = 2;
    qint32 stretchy = 0;
    qint32 altGroup = 0;
    qint32 alignment = 15;
    qint32 enabled = 0;
    qint32 bindTo = -1;
    qint32 positionScheme = 0;
    QColor color;
    QRectF rect = QRectF(0, 0, 100, 100);
    double heightMode = 0.0;
    double penWidth = 1.0;
    QVector<qint8> pathKinds;
    QVector<double> pathX;
    QVector<double> pathY;
    double offsetDirectionX = 0.0;
    double offsetDirectionY = 0.0;
};

// A key stroke (modifier bits 1 Ctrl, 2 Alt, 4 Shift; key code) and a sequence.
typedef QPair<qint16, qint16> KeyStroke;
typedef QVector<KeyStroke> KeySequence;

class EQUANTO_EXPORT TLToolBarButton
{
public:
    TLToolBarButton() = default;
    virtual ~TLToolBarButton();

    qint32 toolbarIndex = -1;
    qint32 buttonIndex = -1;
    QString id;
    QString iconId;
    QString name;
    QVector<KeySequence> hotKeys;
};

// A formula button: what a node made from it receives.
class EQUANTO_EXPORT FBtn : public TLToolBarButton
{
public:
    enum Kind { KindTemplate = 0, KindText = 3, KindFormula = 4 };

    // Defaults; the colour and text style come from the current style.
    FBtn();
    ~FBtn() override;

    ContentInfo content;
    FBtnAttr attributes;
    QVector<GraphicsInstruction> graphicsProgram;
    QVector<double> graphicsValues;
    QVector<SlotRecord> slotList; // the button's child frames ("slots" is a Qt keyword)
    QVector<GraphicsObjectRecord> graphics;
    QStringList parameters;
    QString displayName;
    QString reservedText;
    QString templateText;
    QString valueText;
    QString cannotDrawWidth;
    QString cannotDrawHeight;
    QColor color;
    qint32 kind = KindFormula;
    qint32 verticalCenterKind = 0;
    qint32 verticalCenterValue = 0;
    qint32 rows = 1;
    qint32 columns = 1;
    qint32 textStyle = 4;
};

// Every button held in a toolbar has this type.
class EQUANTO_EXPORT FXmlBtn : public FBtn
{
public:
    FXmlBtn() = default;
    ~FXmlBtn() override;
    // Every field, button by button.
    bool operator==(const FXmlBtn &o) const;
    bool operator!=(const FXmlBtn &o) const { return !(*this == o); }

    // Fills this new button from one "button" element of a description file:
    // 0, or -1 when the element is rejected. Every message goes to diagnostics
    // with messageKind; the caller has made the list's source name the file.
    int readFromXml(AST_TXML_Tag *element, DiagnosticList &diagnostics, int messageKind);

    // The steps of readFromXml. Each takes the button element and the
    // button's compile context, which carries the names of slots and objects
    // from step to step and where messages go.
    void readContentElement(AST_TXML_Tag *element, FrelCompileContext &context);
    void readButtonAttributes(AST_TXML_Tag *element, FrelCompileContext &context);
    void readHotKeys(AST_TXML_Tag *element, FrelCompileContext &context);
    int readTemplateElement(AST_TXML_Tag *element, FrelCompileContext &context);
    int readSlots(AST_TXML_Tag *element, FrelCompileContext &context);
    int readGraphicsObjects(AST_TXML_Tag *element, FrelCompileContext &context);
    int readGraphicsExpressions(AST_TXML_Tag *element, FrelCompileContext &context);
    // Drops a vertical centre that names an object the button does not have.
    void checkVerticalCenter(FrelCompileContext &context);
    int checkConversionTemplate(AST_TXML_Tag *element, FrelCompileContext &context);
};

// The alignment bits of a slot from its frame element's "valign" and "halign".
EQUANTO_EXPORT qint32 readSlotAlignment(AST_TXML_Tag *frame);
// The path of a spline object from its "point" elements: 0, or -1 when a
// point was rejected (with its message).
EQUANTO_EXPORT int readPathPoints(AST_TXML_Tag *object, GraphicsObjectRecord &record, FrelCompileContext &context);

class EQUANTO_EXPORT TLToolBar
{
public:
    TLToolBar();
    virtual ~TLToolBar();
    virtual int count() const;
    virtual TLToolBarButton *itemAt(int index) const;

    qint32 index = -1;
    qint32 visible = -1; // -1 shown, 0 hidden
    qint32 rows = -1;
    qint32 columns = -1;
    QString id;
    QString group;
    QString name;
    QString baseGroup;
    QString baseName;
    QString caption;
    QString image;
    QString imageHot;
    QString imageDisabled;
    QString imageTitle;
    QString imageTitleHot;
    QString imageTitleDisabled;
};

class EQUANTO_EXPORT FBtnToolbar : public QVector<FXmlBtn>, public TLToolBar
{
public:
    FBtnToolbar() = default;
    ~FBtnToolbar() override;
    int count() const override;
    // The button at index; null out of range.
    virtual FXmlBtn *buttonAt(int index);
    const FXmlBtn *buttonAt(int index) const;
    bool operator==(const FBtnToolbar &o) const;
};

class EQUANTO_EXPORT TLToolBarSet
{
public:
    virtual ~TLToolBarSet();
    virtual int count() const;
    virtual TLToolBar *itemAt(int index) const;

    qint32 spareA = -1;
    qint32 spareB = -1;
};

// A multi-map from a name to (toolbar index, button index) that keeps every
// entry added under a key, in the order of adding.
class EQUANTO_EXPORT FBtnNameMap
{
public:
    typedef QPair<qint32, qint32> Entry;

    void add(const QString &key, const Entry &entry) { m_entries[key].append(entry); }
    QVector<Entry> values(const QString &key) const { return m_entries.value(key); }
    // The entries of key in place (an empty list when there are none).
    const QVector<Entry> &valuesOf(const QString &key) const
    {
        static const QVector<Entry> none;
        const auto it = m_entries.constFind(key);
        return it == m_entries.constEnd() ? none : it.value();
    }
    bool contains(const QString &key) const { return m_entries.contains(key); }
    int keyCount() const { return m_entries.size(); }
    int size() const;
    void clear() { m_entries.clear(); }
    const QMap<QString, QVector<Entry>> &entries() const { return m_entries; }
    bool operator==(const FBtnNameMap &o) const { return m_entries == o.m_entries; }

private:
    QMap<QString, QVector<Entry>> m_entries;
};

class EQUANTO_EXPORT FBtnToolbarSet : public QVector<FBtnToolbar>, public TLToolBarSet
{
public:
    FBtnToolbarSet() = default;
    ~FBtnToolbarSet() override;
    int count() const override;
    // The toolbar at index; null out of range.
    virtual FBtnToolbar *toolbarAt(int index);
    const FBtnToolbar *toolbarAt(int index) const;
    bool operator==(const FBtnToolbarSet &o) const;

    // Empties the three name maps and fills them from the toolbars, toolbar by
    // toolbar, button by button.
    void rebuildNameMaps();

    // Reads one button description file and appends its toolbars: 0, or -1 on
    // any failure (a file that cannot be read, XML errors, a button its
    // reader rejects, which drops its toolbar). Messages go to diagnostics
    // with messageKind, under the file's path as source name.
    int readButtonXmlFile(const QString &path, DiagnosticList &diagnostics, int messageKind);

    // The reader of one "button" element: FXmlBtn::readFromXml unless
    // another is installed; 0 when it filled the button, -1 when it rejects
    // the element. With null installed, a toolbar's button elements are
    // passed over.
    typedef int (*ButtonReader)(FXmlBtn &button, const AST_TXML_Tag *element, DiagnosticList &diagnostics,
                                int messageKind);
    static void setButtonReader(ButtonReader reader);

    // Lookups through the name maps. Candidates of a key are tried by toolbar,
    // then button, ascending; an entry pointing outside the current toolbars
    // (maps stored with another set) is skipped. 0 with the chosen position,
    // or -1 with both positions -1.
    int findButton(const QString &id, int &toolbar, int &button, int *slotCount = nullptr) const;
    int findButtonByTemplate(const QString &elementName, int &toolbar, int &button) const;
    // Only buttons whose content type is exactly typeWord.
    int findButtonByTemplateMatching(const QString &elementName, const QString &typeWord, int &toolbar,
                                     int &button) const;
    // Only buttons without a frame.
    int findButtonByValue(const QString &value, int &toolbar, int &button) const;
    // Only text buttons.
    int findButtonMatching(const QString &id, int &toolbar, int &button) const;
    // The first button of the identifier, in place; null for an empty
    // identifier or none. Valid until the set changes.
    FXmlBtn *buttonById(const QString &id);
    // Typed text: its token element's defaults (and, for an operator, the
    // dictionary's properties) go into attributes; an operator with a text
    // button gets that button in button (a bracket button leaves the operator
    // not stretchy). -1, nothing changed, when the text is no token.
    int buttonForTypedText(const QString &text, FXmlBtn *&button, FBtnAttr &attributes);

    FBtnNameMap mapById;
    FBtnNameMap mapByElement;
    FBtnNameMap mapByValue;

private:
    template <typename Condition>
    int findIn(const FBtnNameMap &map, const QString &key, int &toolbar, int &button, Condition condition) const;
};

// Sorts graphic objects by altGroup in place, the way the stored toolbar sets
// were sorted (the order of equal groups follows from the steps, not from
// the original order).
EQUANTO_EXPORT void sortGraphicsByAltGroup(GraphicsObjectRecord *first, GraphicsObjectRecord *last);

// The current style's text styles; null without a current style.
EQUANTO_EXPORT const FS_TextStyles *currentTextStyles();
// The current style's pen colour (opaque black without a current style).
EQUANTO_EXPORT QColor currentPenColor();
// The colour of a text style of the current style (style 4 when out of range).
EQUANTO_EXPORT QColor currentTextStyleColor(int style);
// The current style's default text style.
EQUANTO_EXPORT int currentDefaultTextStyle();

#endif // FBTNMODEL_H
