#pragma once

#include "LmBaseSubLib.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class LmChineseSubCore;
class LmCoreGraphicsScene;
class LmGraphicsHanziItem;
class LmGraphicsPinyinItem;
class QGraphicsItem;

// The "语文" panel of the teaching board.
class LmChineseSubWidget : public LmBaseSubLib
{
    Q_OBJECT
public:
    explicit LmChineseSubWidget(QWidget* parent);
};

// The Chinese subject on the board: one page core per page, the "语文"
// panel and the characters tool button in the teaching board and in the
// preparation window, character items made in the middle of the page,
// syllable pictures handed on to be put on the page, pasted items rebuilt.
class LmChineseSubImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kCharactersButtonLog = 113001;
    static constexpr int kCharacterEntryLog = 113003;

    explicit LmChineseSubImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmChineseSubImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmChineseSubCore* core(LmCoreGraphicsScene* scene) const { return m_cores.value(scene); }
    LmCoreGraphicsScene* currentScene() const { return m_current; }
    LmBaseSubLib* classPanel() const { return m_classPanel.data(); }
    LmBaseSubLib* preparePanel() const { return m_preparePanel.data(); }
    LmToolAction* charactersButton() const { return m_characters.data(); }
    LmToolAction* pinyinButton() const { return m_pinyin.data(); }

public slots:
    void onCreateHanziItem();
    LmGraphicsHanziItem* createHanziItem();
    // A pinyin card in the middle of the page, as one undo step.
    LmGraphicsPinyinItem* createPinyinItem();
    void slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);
    // A panel button: a character item, or a picture for the page.
    void onPanelButton(const QString& dest, int imgWidth, int imgHeight, int flags, int x, int y);
    void onCharactersButton();
    void onPinyinButton();

private:
    void createButtons();

    ctkPluginContext* const m_context;
    QPointer<LmBaseSubLib> m_preparePanel;
    QPointer<LmChineseSubWidget> m_classPanel;
    QPointer<LmToolAction> m_characters;
    QPointer<LmToolAction> m_pinyin;
    LmCoreGraphicsScene* m_current = nullptr;
    QMap<LmCoreGraphicsScene*, LmChineseSubCore*> m_cores;
};
