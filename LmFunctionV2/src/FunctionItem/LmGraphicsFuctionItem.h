#ifndef LMGRAPHICSFUCTIONITEM_H
#define LMGRAPHICSFUCTIONITEM_H

#include "LmFunctionItemKinds.h"
#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsProxyWidget>
#include <QJsonArray>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class LmMathMLViewWidget;
class PlotView;
class QPushButton;

// The content of a function graph: the live plot on the left with its grid,
// reset and zoom controls, the formula labels in the functions' colours on
// the right.
class LmFunctionItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PlotSize = 514;
    static constexpr int LabelWidth = 194;

    explicit LmFunctionItemWidget(QWidget* parent = nullptr);
    ~LmFunctionItemWidget() override;

    // The range from four number texts; texts that give no range (missing,
    // not numbers, a minimum not below its maximum) give the default range.
    void setPlotView(const QString& minX, const QString& minY, const QString& maxX, const QString& maxY);
    // Replaces the plotted functions and the labels; entries past the sixth
    // are dropped (and logged).
    void setFunctionList(const QJsonArray& functions);
    QJsonArray functionList() const { return m_functions; }

    QString plotViewMinX() const;
    QString plotViewMinY() const;
    QString plotViewMaxX() const;
    QString plotViewMaxY() const;

    PlotView* plot() const { return m_plot; }
    QWidget* functionColumn() const { return m_functionColumn; }
    QList<LmMathMLViewWidget*> labels() const { return m_labels; }
    QList<int> functionIds() const { return m_functionIds; }
    bool dragAllowed() const { return m_dragAllowed; }
    bool gridOn() const { return m_gridOn; }
    QPushButton* gridButton() const { return m_gridButton; }

signals:
    void sigUpdateSize();
    void updateSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void slotUpdateSize();

    bool m_dragAllowed = true;
    PlotView* m_plot = nullptr;
    QWidget* m_functionColumn = nullptr;
    QList<int> m_functionIds;
    QList<LmMathMLViewWidget*> m_labels;
    QJsonArray m_functions;
    QPushButton* m_gridButton = nullptr;
    QWidget* m_toolPanel = nullptr;
    bool m_gridOn = true;
};

// A function graph on a board page: a proxy showing LmFunctionItemWidget.
// It keeps the function list and the plot's range and writes both into its
// element "functionItem". Dragged by a point outside the plot, it moves;
// on the plot, the plot pans and zooms.
class LmGraphicsFuctionItem : public QGraphicsProxyWidget, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::FunctionGraph };

    explicit LmGraphicsFuctionItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsFuctionItem() override;

    void setFunctionData(const QString& minX, const QString& minY, const QString& maxX, const QString& maxY,
                         const QJsonArray& functions);
    LmFunctionItemWidget* itemWidget() const { return m_widget; }
    QJsonArray functions() const { return m_functions; }

    // QGraphicsItem
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    void setUuid(const QUuid& uuid) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;

    // LmGraphicsItem
    QString animationTypeName() const override;

public slots:
    // Opens the function dialog on this graph; its insert changes the graph
    // as one undo step.
    void editFunction();

signals:
    // The edit dialog was opened (tests and the plug-in follow it).
    void sigEditDialogOpened(QWidget* dialog);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPointer<LmFunctionItemWidget> m_widget;
    QJsonArray m_functions;
    // Functions of the lesson past those a graph shows: written after the
    // shown ones, whatever is done to the graph.
    QJsonArray m_notShown;
    QPointF m_pressScenePos;
    QPointF m_pressPos;
    bool m_movedWhileCopying = false;
    bool m_pressed = false;
};

#endif // LMGRAPHICSFUCTIONITEM_H
