#ifndef CINSERTCHARACTERDIALOG_H
#define CINSERTCHARACTERDIALOG_H

#include "EquantoGlobal.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// A grid of the 65,536 code points of the Basic Multilingual Plane, sixteen
// to a row, in one font and colour. Only the exposed cells are painted. A left
// click marks a cell and sends its character; the pointer's cell is told in a
// tooltip.
class EQUANTO_EXPORT CInsertCharacterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CInsertCharacterWidget(QWidget *parent = nullptr);
    ~CInsertCharacterWidget() override;

    QSize sizeHint() const override;

    QFont displayFont() const;
    QColor displayColor() const;
    int columns() const;
    // Side of a square cell in pixels: three times the font's x-height, at
    // least 32.
    int squareSize() const;
    // Code point of the marked cell, -1 when none is marked.
    int lastKey() const;
    // Code point of the cell at a point of the widget, -1 outside the grid.
    int codePointAt(const QPoint &pos) const;
    // Top-left corner of a code point's cell.
    QPoint cellOrigin(int codePoint) const;

signals:
    void characterSelected(const QString &character);

public slots:
    // Takes only the family of the font.
    void updateFont(const QFont &font);
    // A text that is not a whole number above 0 is ignored.
    void updateSize(const QString &fontSize);
    void updateStyle(const QString &fontStyle);
    void updateColor(const QColor &color);
    void updateFontMerging(bool enable);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fontChanged();

    struct Private;
    const std::unique_ptr<Private> d;
};

// Picks characters from the grid in a chosen font, size, style and colour,
// collects them in a line and hands them back to be inserted with their
// style or as plain text. The font starts from the current text style of the
// library's settings.
class EQUANTO_EXPORT CInsertCharacterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertCharacterDialog(const QColor &background, QWidget *parent = nullptr);
    ~CInsertCharacterDialog() override;

    QFont characterFont() const;
    QColor characterColor() const;
    QFont chosenFont() const { return characterFont(); }
    QColor chosenColor() const { return characterColor(); }
    // Read by the opener after acceptance.
    QString textToInsert() const;
    bool insertWithStyle() const;

    CInsertCharacterWidget *grid() const;
    QScrollArea *scrollArea() const;
    QFontComboBox *fontBox() const;
    QComboBox *sizeBox() const;
    QComboBox *styleBox() const;
    QLineEdit *lineEdit() const;
    QLabel *sampleLabel() const;
    QPushButton *colorButton() const;
    QPushButton *styledButton() const;
    QPushButton *plainButton() const;
    QPushButton *copyButton() const;
    QPushButton *cancelButton() const;

public slots:
    void findStyles(const QFont &font);
    void findSizes(const QFont &font);
    void insertCharacter(const QString &character);
    void updateFont(const QFont &font);
    void updateSize(const QString &fontSize);
    void updateStyle(const QString &fontStyle);
    void updateColor();
    void updateSampleText();
    void updateClipboard();
    void styledInsert();
    void plainInsert();

private:
    void finishInsert(bool withStyle);

    struct Private;
    const std::unique_ptr<Private> d;
};

#endif // CINSERTCHARACTERDIALOG_H
