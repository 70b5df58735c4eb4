#ifndef CSTYLEDIALOGS_H
#define CSTYLEDIALOGS_H

#include "EquantoGlobal.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;

// Edits the named text styles of the current style table: for each entry a
// font family, a font style, a colour and a live sample. Entry 0 is the
// opener's automatic entry: it has no row and is never written. OK writes the
// shown entries into the table; Cancel leaves the table as it was.
class EQUANTO_EXPORT CDefineStyleDialog : public QDialog
{
    Q_OBJECT
public:
    // count entries: names[i] and the style number styleIndices[i] of each.
    CDefineStyleDialog(const QColor &background, int count, const QString *names, const int *styleIndices,
                       QWidget *parent = nullptr);
    // The document view's list: "Auto Math" to "User 2".
    explicit CDefineStyleDialog(const QColor &background, QWidget *parent = nullptr);
    ~CDefineStyleDialog() override;

    int entryCount() const;
    QFont entryFont(int i) const;
    QString entryStyleName(int i) const;
    QColor entryColor(int i) const;
    // Row widgets of entries 1 to count - 1 (null for entry 0).
    QLabel *label(int i) const;
    QFontComboBox *fontBox(int i) const;
    QComboBox *styleBox(int i) const;
    QPushButton *colorButton(int i) const;
    QLabel *sample(int i) const;

public slots:
    void factorySettings();
    void accept() override;
    void updateFont(const QFont &font);
    void updateStyle(const QString &fontStyle);
    void updateColor();
    void findStyles(const QFont &font);
    void findStyles(const QFont &font, int i);
    void updateStyle(const QString &fontStyle, int i);
    void updateSampleText(int i);
    void alignSampleText();

private:
    void build(const QColor &background, int count, const QString *names, const int *styleIndices);
    int senderEntry() const;

    struct Private;
    const std::unique_ptr<Private> d;
};

// Picks one free font and colour for the current selection, starting from
// the style last chosen this way (record 4 before any).
class EQUANTO_EXPORT COtherStyleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit COtherStyleDialog(const QColor &background, QWidget *parent = nullptr);
    ~COtherStyleDialog() override;

    // Read by the opener after acceptance.
    QFont chosenFont() const;
    QColor chosenColor() const;
    QString styleName() const;

    QFontComboBox *fontBox() const;
    QComboBox *styleBox() const;
    QLabel *sample() const;
    QPushButton *colorButton() const;
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;

public slots:
    void apply();
    void findStyles(const QFont &font);
    void updateFont(const QFont &font);
    void updateStyle(const QString &fontStyle);
    void updateColor();
    void updateSampleText();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

#endif // CSTYLEDIALOGS_H
