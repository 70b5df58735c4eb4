#ifndef LMBASESUBLIB_H
#define LMBASESUBLIB_H

#include "LmBaseSubLibGlobal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <memory>

class FlowLayout;
class QGroupBox;
class QToolButton;
class QVBoxLayout;
class LmBaseSubLibPrivate;

// How the preparation panel lays out its untitled buttons.
enum LayoutType {
    FlowLayoutType = 0,
    GridLayoutType = 1
};

// What one panel button delivers when clicked.
struct ButtonAttribute
{
    QString name;
    QString alternativeName;
    QString dest;
    QString pressedIcon;
    QString hoverIcon;
    int imgWidth = 0;
    int imgHeight = 0;
    int flags = 0;
    int number = 0;
};

// A subject panel: a palette of picture buttons built from a button
// configuration file. The classroom form (model other than 0) shows the
// untitled buttons as a flow above a tool box of the titled sections; the
// preparation form (model 0) shows them as a flow or a four-column grid
// above collapsible categories. A click emits showSubjectPic with what the
// button delivers; the owning plug-in decides what that means. Names and
// titles are the configuration's Chinese ("name_CN", "name_level"), or in
// English its "name_EN" and "name_level_EN".
class LMBASESUBLIB_EXPORT LmBaseSubLib : public QWidget
{
    Q_OBJECT

public:
    LmBaseSubLib(const QString& configPath, QWidget* parent);
    ~LmBaseSubLib() override;

    void loadStyleSheet(const QString& path);
    void readButtonCfg();
    void setModel(int model);
    void setLayoutType(const LayoutType& type);
    void initWidget();
    void initPrepareWidget();

    // The title of the panel's tab, translated in context; the tab that
    // shows the panel is named again when the language is switched.
    void setTabTitle(const QByteArray& context, const QByteArray& title);

    // The text of key ("name_CN", "name_level") of a configuration entry in
    // the board's language now: its "name_EN" or "name_level_EN" in English
    // where the entry gives one, else the Chinese.
    static QString configText(const QJsonObject& entry, const char* key);

    // The recorded attributes of the button whose normal icon is key; all
    // empty when there is none.
    ButtonAttribute buttonAttribute(const QString& key) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void showSubjectPic(const QString& dest, int imgWidth, int imgHeight, int flags, int number, int y);

public slots:
    void onToolButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // A language switched: the names and titles in the new one.
    void changeEvent(QEvent* event) override;

private slots:
    void toolBoxChanged(int index);

private:
    void retranslate();
    void retitleTab();
    // The panel's box layout, or null when the panel was built already.
    QVBoxLayout* beginBuild();
    // A titled section's flat group box with its flow of buttons.
    QGroupBox* createSectionGroupBox(const QJsonObject& section);
    QToolButton* createToolButton(const QJsonObject& button);
    void createToolButtonFlowLayout(const QJsonObject& section, const QJsonArray& buttons, FlowLayout* layout);
    void setAttributeHash(const QJsonObject& section, const QJsonObject& button);
    static int getPicSize(const QJsonObject& section, const QJsonObject& button, const QString& key);
    static int getRandomNumber(int size, bool horizontal);
    static void setChangedIcon(QToolButton* button, const QString& path);

    const std::unique_ptr<LmBaseSubLibPrivate> d;
};

#endif // LMBASESUBLIB_H
