#ifndef LMKEYBOARDWIDGET_H
#define LMKEYBOARDWIDGET_H

#include "LmBaseSubLibGlobal.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <memory>

class QPropertyAnimation;

// What one punctuation key does in one keyboard mode: either key presses
// (code, repeated count times) or an input-method commit. A commit with two
// texts alternates between them (opening and closing quotes).
struct LMBASESUBLIB_EXPORT LmPunctuationKey
{
    int code = 0;
    int count = 1;
    QStringList commits;

    bool isCommit() const { return !commits.isEmpty(); }
};

// Everything that differs between the subjects' keyboards: where the icons
// live, the key labels, and per mode what punctuation does. A mode without a
// punctuation table ignores punctuation keys.
struct LMBASESUBLIB_EXPORT LmKeyBoardLayout
{
    // Folder of the icons, ending in "/": icon_keyboard_close.svg,
    // _delete.svg, _enter.svg, _shift.svg, _left.svg and _right.svg.
    QString iconPrefix;
    QStringList topLetterKeys;
    QStringList bottomLetterKeys;
    QStringList punctuationKeys;
    QHash<int, QHash<QString, LmPunctuationKey>> punctuation;
    // The space key when it stands alone on its row (no enter key).
    QSize soloSpaceKey = QSize(733, 67);
    QString keyPadStyleSheet;

    // q to l, z to m, and the twelve punctuation keys.
    static LmKeyBoardLayout standardKeys(const QString& iconPrefix);
    // The punctuation keys typed as ASCII key presses.
    static QHash<QString, LmPunctuationKey> asciiPunctuation();
    // The punctuation keys committed as full-width Chinese punctuation.
    static QHash<QString, LmPunctuationKey> chinesePunctuation();
};

// A letter or punctuation key: emits its current text.
class LMBASESUBLIB_EXPORT LmCommonToolBtn : public QToolButton
{
    Q_OBJECT
public:
    explicit LmCommonToolBtn(QWidget* parent = nullptr);
signals:
    void keyBoardLetterClicked(const QString& text);
};

class LMBASESUBLIB_EXPORT LmBlankToolBtn : public QToolButton
{
    Q_OBJECT
public:
    explicit LmBlankToolBtn(QWidget* parent = nullptr);
signals:
    void keyBoardBlankClicked(const QString& text);
};

class LMBASESUBLIB_EXPORT LmDeleteToolBtn : public QToolButton
{
    Q_OBJECT
public:
    LmDeleteToolBtn(const QString& iconPrefix, QWidget* parent = nullptr);
signals:
    void keyBoardDeleteClicked(const QString& text);
};

class LMBASESUBLIB_EXPORT LmEnterToolBtn : public QToolButton
{
    Q_OBJECT
public:
    LmEnterToolBtn(const QString& iconPrefix, QWidget* parent = nullptr);
signals:
    void keyBoardEnterClicked(const QString& text);
};

class LMBASESUBLIB_EXPORT LmShiftToolBtn : public QToolButton
{
    Q_OBJECT
public:
    LmShiftToolBtn(const QString& iconPrefix, QWidget* parent = nullptr);
signals:
    void keyBoardShiftClicked(bool clicked);
};

// The key that slides the punctuation pad out; its arrow points the way the
// pad will go.
class LMBASESUBLIB_EXPORT LmPunctuationToolBtn : public QPushButton
{
    Q_OBJECT
public:
    LmPunctuationToolBtn(const QString& iconPrefix, QWidget* parent = nullptr);
    bool isOpen() const { return m_open; }
signals:
    void keyBoardPunctuationClickedSiganl(bool open);
public slots:
    void keyBoardPunctuationClicked(bool checked);

private:
    void showArrow();
    const QString m_iconPrefix;
    bool m_open = false;
};

// The twelve punctuation keys, in four rows of three.
class LMBASESUBLIB_EXPORT LmKeyPadWidget : public QWidget
{
    Q_OBJECT
public:
    LmKeyPadWidget(const LmKeyBoardLayout& layout, QWidget* parent = nullptr);
    QList<LmCommonToolBtn*> keys() const { return m_keys; }
signals:
    void keyPadClicked(const QString& text);

private:
    QList<LmCommonToolBtn*> m_keys;
};

class QGraphicsItem;
class QGraphicsView;

class LmKeyBoardWidgetPrivate;

// The keyboard's catalogues, ":/trans/LmBaseSubLib_<language>": installed
// along with their own by the plug-ins that show the keyboard.
inline QString lmKeyBoardTranslations(const QString& language)
{
    return QStringLiteral(":/trans/LmBaseSubLib_") + language;
}

// A floating on-screen keyboard that never takes the focus: each key is
// posted as key presses (or an input-method commit) to the target, normally
// the board's main view, which hands them to the focused text. Letters,
// shift, delete, space, in mode 1 an enter key, and a punctuation key that
// widens the keyboard from 819 to 1064 to show the pad at its right. Dragged
// by its title bar and the gaps between keys.
class LMBASESUBLIB_EXPORT LmKeyBoardWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int fixSizeWidth READ fixSizeWidth WRITE setFixSizeWidth)
public:
    static constexpr int kNarrowWidth = 819;
    static constexpr int kWideWidth = 1064;

    LmKeyBoardWidget(const LmKeyBoardLayout& layout, QWidget* parent, int mode);
    ~LmKeyBoardWidget() override;

    int mode() const;
    int fixSizeWidth() const;
    void setFixSizeWidth(int width);

    // Shows the keyboard for target (where key events go).
    void showFor(QObject* target);
    // Moves the keyboard to preferred (global), or, where it would cover the
    // card it types into (card: global rectangle), next to the card, whole
    // on the screen.
    void moveClearOf(const QPoint& preferred, const QRect& card);
    // Where item shows on the screen through view (global); null without both.
    static QRect globalRect(const QGraphicsItem* item, const QGraphicsView* view);
    void setTextItem(QObject* item);
    void hideKeyBoard();
    QObject* target() const;
    QObject* textItem() const;

    // The parts, for placing and for tests.
    QList<LmCommonToolBtn*> letterButtons() const;
    LmKeyPadWidget* keyPad() const;
    QPropertyAnimation* widthAnimation() const;
    LmPunctuationToolBtn* punctuationButton() const;
    LmBlankToolBtn* spaceButton() const;
    LmEnterToolBtn* enterButton() const;
    LmDeleteToolBtn* deleteButton() const;
    LmShiftToolBtn* shiftButton() const;
    QPushButton* closeButton() const;
    QWidget* keysWidget() const;

public slots:
    void onUpdateLetterBtn(bool clicked);
    void onShowKeyPad(bool clicked);
    void onKeyBoardClicked(const QString& text);
    void onCloseButtonClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const std::unique_ptr<LmKeyBoardWidgetPrivate> d;
};

#endif // LMKEYBOARDWIDGET_H
