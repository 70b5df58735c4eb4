#ifndef LMMATHITEM_H
#define LMMATHITEM_H

#include "LmGraphicsItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItem.h"
#include "LmMathItemKinds.h"
#include "LmUndoCommand.h"

#include <QColor>
#include <QGraphicsSvgItem>
#include <QList>
#include <QPointer>
#include <QString>

class LmDelegateButton;
class QSvgRenderer;

// What sets the formula items of the two formula plug-ins apart: their
// element in the page XML, the edit button's icons and whether a copy is
// marked with item data 26.
struct LmMathItemStyle
{
    QString element;
    QString editIcon;         // preparation window
    QString classingEditIcon; // board
    bool markData26 = true;

    // The formula tool's items.
    static LmMathItemStyle formula();
};

// A formula on a board page: the SVG picture the formula was rendered to,
// with the MathML and the colour it was made from, so that it can be edited
// again. Element "LmMathItem": "mathMl", "svg" (a file name in the lesson's
// resources), "color" and the common children.
class LmMathItem : public QGraphicsSvgItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::MathFormula };

    explicit LmMathItem(QGraphicsItem* parent = nullptr, int flags = LmItemKind::MathFlags);
    ~LmMathItem() override;

    const LmMathItemStyle& style() const { return m_style; }

    QString svgFile() const { return m_svgFile; }
    QString mathMl() const { return m_mathMl; }
    QColor mathColor() const { return m_color; }
    void setMathMl(const QString& mathMl) { m_mathMl = mathMl; }
    void setMathColor(const QColor& color) { m_color = color; }
    // Shows the file and registers it as a resource of the open lesson; the
    // field follows the lesson's copy once the controller has made it.
    void setSvgFile(const QString& path);

    // QGraphicsItem
    int type() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // LmItem
    void setUuid(const QUuid& uuid) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    bool importItem(const QVariantMap& data) override;
    QVariantMap exportItem() const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;
    QStringList getResourceList() const override;

    // LmGraphicsItem
    void clearSource() override;
    QString animationTypeName() const override;

signals:
    void editMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor);
    void sigCopy(LmMathItem* item) const;

protected:
    // A formula item of another plug-in's kind.
    LmMathItem(QGraphicsItem* parent, int flags, const LmMathItemStyle& style);
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The children a kind adds between "svg" and "color", written and read.
    virtual void exportKindXml(QDomDocument* doc, QDomElement* element);
    virtual void importKindXml(QDomElement* element);
    virtual void requestEdit();

private:
    void showFile(const QString& path);

    LmMathItemStyle m_style;
    QString m_svgFile;
    QString m_mathMl;
    QColor m_color;
    QSvgRenderer* m_renderer = nullptr;
};

// The frame of a formula item, with its edit button: below the frame's
// right edge in the preparation window, placed by the frame on the board.
class LmMathDelegate : public LmGraphicsItemDelegate
{
    Q_OBJECT
public:
    LmMathDelegate(QGraphicsItem* item, QObject* parent = nullptr, int flags = 0,
                   const LmMathItemStyle& style = LmMathItemStyle::formula());
    ~LmMathDelegate() override;

    void createControls() override;
    void positionHandles() override;
    void buildButtons() override;
    virtual void freeButtons();

    QList<LmDelegateButton*> editButtons() const;

signals:
    void editMathMl();

private:
    QList<QPointer<LmDelegateButton>> m_buttons;
    bool m_classing = false;
    QString m_icon;
};

// One edit of a formula: picture, MathML and colour before and after. The
// first redo (at the push) leaves the item alone: the caller applies the
// new formula itself.
class LmMathUndoCommand : public LmUndoCommand
{
public:
    LmMathUndoCommand(LmMathItem* item, const QString& oldSvg, const QString& oldMathMl, const QColor& oldColor,
                      const QString& newSvg, const QString& newMathMl, const QColor& newColor);
    ~LmMathUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    QPointer<LmMathItem> m_item;
    QString m_oldSvg;
    QString m_oldMathMl;
    QColor m_oldColor;
    QString m_newSvg;
    QString m_newMathMl;
    QColor m_newColor;
    bool m_firstRedo = true;
};

#endif // LMMATHITEM_H
