#ifndef LMHANDLEMATHSVG_H
#define LMHANDLEMATHSVG_H

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>

class EquantoRenderer;
class LmGraphicsItemDelegate;
class LmMathItem;
class QGraphicsItem;

// What sets the page cores of the two formula plug-ins apart: their section
// and element in the page XML, the items they make and whether new formulas
// go into the formula history.
struct LmMathCoreStyle
{
    QString section;
    QString element;
    std::function<LmMathItem*()> makeItem;
    bool keepHistory = true;

    // The formula tool's core.
    static LmMathCoreStyle formula();
};

// Turns MathML into formula pictures for one page: each rendering writes a
// new SVG file in "<data>/math/<page uuid>/", and the formula goes onto the
// page (or replaces an edited one) as one undo step and into the history.
class LmHandleMathSvg : public QObject
{
    Q_OBJECT
public:
    explicit LmHandleMathSvg(QObject* parent = nullptr, const LmMathCoreStyle& style = LmMathCoreStyle::formula());
    ~LmHandleMathSvg() override;

    void setScene(QObject* scene);
    QObject* scene() const;
    QString svgFolder() const;
    EquantoRenderer* renderer();

    // The new item, or null when nothing was placed.
    LmMathItem* insertMathSvg(const QString& mathMl, const QString& planText, const QColor& color);
    // The number of items given the new formula.
    int replaceMathSvg(const QUuid& uuid, const QString& mathMl, const QString& planText, const QColor& color);

    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) const;
    void showFrame(QGraphicsItem* item);
    void setStylus(int stylus);

    const LmMathCoreStyle& style() const { return m_style; }
    // The items of the page of this handler's kind.
    QList<LmMathItem*> items() const;

    // The plain text of a formula, as the history keys it.
    static QString plainText(const QString& mathMl);
    // Gives a formula picture its colour: the library draws formulas in
    // black, so every black fill and stroke of the SVG file becomes `color`
    // (other colours the MathML names stay). False when the file cannot be
    // read or written; black or an invalid colour leaves the file alone.
    static bool tintPicture(const QString& path, const QColor& color);

signals:
    void editMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor);

public slots:
    void connectSvgItem(LmMathItem* item);

private:
    // A new picture of the MathML in the given colour in the page folder;
    // empty when it failed.
    QString render(const QString& mathMl, const QColor& color);

    LmMathCoreStyle m_style;
    int m_stylus = 0;
    QPointer<QObject> m_scene;
    EquantoRenderer* m_renderer = nullptr;
    QString m_folder;
};

#endif // LMHANDLEMATHSVG_H
