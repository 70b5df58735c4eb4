#ifndef EQUANTOEDITWIDGET_H
#define EQUANTOEDITWIDGET_H

#include "EquantoGlobal.h"

#include <QColor>
#include <QFont>
#include <QScrollArea>

class EquantoEditWidgetPrivate;
class QEquantoEditWidget;

// The formula editor the plug-ins put in their dialogs: a scroll area with
// one editable formula document and a placeholder text while it is empty.
class EQUANTO_EXPORT EquantoEditWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit EquantoEditWidget(QWidget *parent = nullptr);
    ~EquantoEditWidget() override;

    void clear();
    QString getMathMl();
    void setMathMl(const QString &mathml);
    void insertMathMl(const QString &mathml);
    // 1 when the toolbar button went in, 0 otherwise.
    int insertNewNode(const QString &buttonId);
    QString getPlanText();
    static QString toPlanText(const QString &mathml);
    // True when the document holds nothing but the empty math element.
    bool isEmpty();

    void setBackColor(const QColor &color);
    void setFontColor(const QColor &color);
    QColor getFontColor() const;
    void setFontInfo(const QFont &font, const QColor &color);
    void setSelectColor(const QColor &color);
    QColor selectColor() const;
    void setMinWidth(int width);
    int minWidth() const;
    void setPlaceholderText(const QString &text);
    QString placeholderText() const;
    void setPlaceholderPaintInfo(const QFont &font, const QColor &color);
    // Posts a key press to the editor; it is handled after the call returns.
    void sendKey(int key);

    void editCopy();
    void editCut();
    void editDelete();
    void editPaste();
    void editRedo();
    void editSelectAll();
    void editUndo();

    QEquantoEditWidget *editor() const;
    // The placeholder label.
    QWidget *placeholderLabel() const;

signals:
    void editChanged();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class EquantoEditWidgetPrivate;
    EquantoEditWidgetPrivate *d;
};

#endif // EQUANTOEDITWIDGET_H
