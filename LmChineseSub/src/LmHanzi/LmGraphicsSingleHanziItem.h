#pragma once

#include "LmChineseGlobal.h"

#include <QComboBox>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QObject>
#include <QPointer>

class QGraphicsProxyWidget;
class QGraphicsSimpleTextItem;
class LmDelegateButton;
class LmGraphicsHanziDrawItem;
class LmHandWritingItem;

// The text a character cell takes typed characters in. Its own text stays
// invisible (the drawing shows the character); input methods deliver only
// committed text.
class LMCHINESE_EXPORT LmHanziTextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    explicit LmHanziTextItem(QGraphicsItem* parent = nullptr);
    // The family of the writing font, empty when it could not be loaded.
    static QString writingFamily();

signals:
    void showTip();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The choice of a reading above a character with several.
class LMCHINESE_EXPORT LmPinyinComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LmPinyinComboBox(QWidget* parent = nullptr);
    void showPopup() override;
};

// One character of a character item: the character on a writing grid with
// its stroke count, radical and reading (a choice box when it has several),
// stroke writing on request and its reading's recording. In class it takes
// the character by handwriting, in preparation by typing.
class LMCHINESE_EXPORT LmGraphicsSingleHanziItem : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
public:
    static constexpr int kWidth = 226;
    static constexpr int kHeight = 303;
    static constexpr int kMaxTyped = 7;

    explicit LmGraphicsSingleHanziItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsSingleHanziItem() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void showCharacter(const QString& ch);
    void setHandWriting(bool on);
    void setTextInputBlocked(bool blocked);
    void setAnnounceDisplay(bool on);
    void setTypedText(const QString& text);
    void setTone(const QString& reading);
    QString currentReading() const { return m_currentReading; }
    QString typedFirstCharacter() const;
    void clearInputFocus();
    void enableTextEditing();
    // Takes the typing; with its character selected (typing replaces it),
    // or with the caret after it (typing goes on into the next cell).
    void focusTextInput(bool selectCharacter = true);
    bool beginTextInputAt(const QPointF& posInParent);
    void clearHandWritingInk();

    // What the cell shows and holds.
    QString character() const { return m_character; }
    QString reading() const { return m_reading; }
    // The character's radical; empty before a character or for one without
    // (drawn as the "no radical" word of the board's language).
    QString radical() const { return m_radical; }
    // The prompts in the language installed now.
    void retranslate();
    // The stroke animation buttons right of the texts of the language shown.
    void placeAnimationButtons();
    int strokeCount() const { return m_strokeCount; }
    bool isHandWritingActive() const { return m_handWritingActive; }
    int scenario() const { return m_scenario; }
    LmDelegateButton* continuationButton() const { return m_continuation; }
    LmDelegateButton* stepButton() const { return m_step; }
    LmDelegateButton* toneButton() const { return m_tone; }
    // The box of a character of several readings (null until one is shown).
    LmPinyinComboBox* readingBox() const { return m_box; }
    // How many readings the box offers (0 without a box).
    int readingCount() const;
    QGraphicsProxyWidget* readingBoxProxy() const { return m_boxProxy; }
    QGraphicsSimpleTextItem* hintLabel() const { return m_hint; }
    LmGraphicsHanziDrawItem* drawing() const { return m_drawing; }
    LmHandWritingItem* handWritingArea() const { return m_handWriting; }
    LmHanziTextItem* textItem() const { return m_textItem; }

signals:
    void mousePressSignal(bool status);
    void itemFinishedInput(QString text, int charsRemoved);
    void itemChangedCurrentInput(QString);
    void setRecognizerResultDataSignal(QStringList dataList);
    void disEnableHandWriting(bool enabled);
    void currentToneChanged();
    void singleTonePlaySignal();
    void singleClearAllFocus();

public slots:
    void onHanziDisplay(QString text);
    void onHideTextItem();
    void onContinuaDrawHanzi(bool clicked);
    void onStepDrawHanzi(bool clicked);
    void onFinishTextInput(int from, int charsRemoved, int charsAdded);
    void onSetAudioFile(bool);
    void onPlayAudioFile(QString fileName);

private:
    void createHandWritingArea();
    void closeHandWriting();
    void updateAnimationButtons();
    void setAudioFile(const QString& reading);
    void connectTextInput(bool on);

    int m_scenario = 0;
    int m_strokeCount = 0;
    QString m_reading;
    QString m_radical;
    QString m_character;
    QString m_currentReading;
    LmDelegateButton* m_continuation = nullptr;
    LmDelegateButton* m_step = nullptr;
    LmDelegateButton* m_tone = nullptr;
    void ensureReadingBox();
    LmPinyinComboBox* m_box = nullptr;
    QGraphicsProxyWidget* m_boxProxy = nullptr;
    QGraphicsSimpleTextItem* m_hint = nullptr;
    LmGraphicsHanziDrawItem* m_drawing = nullptr;
    LmHandWritingItem* m_handWriting = nullptr;
    bool m_handWritingActive = false;
    bool m_announce = true;
    bool m_filtering = false;
    LmHanziTextItem* m_textItem = nullptr;
};
