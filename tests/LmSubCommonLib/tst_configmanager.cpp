// The button configuration: which sections are read, and what each button
// delivers once the defaults and the titled section's values apply.

#include "ConfigManager.h"
#include "FlowLayout.h"
#include "LmBaseSubLib.h"
#include "LmPanelTestSupport.h"

#include <QGroupBox>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QMargins)

class TstConfigManager : public QObject
{
    Q_OBJECT

private slots:
    void sections_data();
    void sections();
    void missingFile();
    void laterLoadReplaces();
    void buttonValues_data();
    void buttonValues();
    void spacing_data();
    void spacing();

private:
    LmPanelFiles m_files;
};

void TstConfigManager::sections_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("all");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("level");

    QTest::newRow("object at the top level") << QByteArray(R"({"level": "true", "button": []})") << true << 0 << 0 << 0;
    QTest::newRow("one of each") << QByteArray(R"([{"level": "false"}, {"level": "true"}])") << true << 2 << 1 << 1;
    QTest::newRow("level as a JSON boolean")
        << QByteArray(R"([{"level": true}, {"level": false}, {"level": "true"}])") << true << 3 << 0 << 1;
    QTest::newRow("level in capitals") << QByteArray(R"([{"level": "TRUE"}, {"level": "False"}])") << true << 2 << 0 << 0;
    QTest::newRow("two plain sections")
        << QByteArray(R"([{"level": "false"}, {"level": "true"}, {"level": "false"}])") << true << 3 << 2 << 1;
    QTest::newRow("no level key, not objects") << QByteArray(R"([{}, 3, "true", null])") << true << 4 << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << false << 0 << 0 << 0;
    QTest::newRow("malformed") << QByteArray(R"([{"level": "false"},)") << false << 0 << 0 << 0;
    QTest::newRow("not JSON at all") << QByteArray("\x89PNG\r\n\x1a\n", 8) << false << 0 << 0 << 0;
}

void TstConfigManager::sections()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(int, all);
    QFETCH(int, plain);
    QFETCH(int, level);

    const QString path = m_files.write(QStringLiteral("sections.json"), json);
    if (json.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "ConfigManager::readButtonCfg() failed");
    else if (!ok)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".+")));
    ConfigManager* config = ConfigManager::getInstance();
    QCOMPARE(config->loadButtonCfg(path), ok);
    QCOMPARE(config->allSections().size(), all);
    QCOMPARE(config->plainSections().size(), plain);
    QCOMPARE(config->levelSections().size(), level);
    for (const QJsonValue& s : config->plainSections())
        QCOMPARE(s.toObject().value(QStringLiteral("level")).toString(), QStringLiteral("false"));
}

void TstConfigManager::missingFile()
{
    QTest::ignoreMessage(QtDebugMsg, "ConfigManager::readButtonCfg() failed");
    QVERIFY(!ConfigManager::getInstance()->loadButtonCfg(m_files.path(QStringLiteral("none.json"))));
    QVERIFY(ConfigManager::getInstance()->allSections().isEmpty());
}

void TstConfigManager::laterLoadReplaces()
{
    ConfigManager* config = ConfigManager::getInstance();
    const QString a = m_files.write(QStringLiteral("a.json"),
                                    R"([{"level": "false", "name": "A"}, {"level": "true"}, {"level": "true"}])");
    const QString b = m_files.write(QStringLiteral("b.json"), R"([{"level": "false", "name": "B"}])");
    QVERIFY(config->loadButtonCfg(a));
    QCOMPARE(config->levelSections().size(), 2);
    QVERIFY(config->loadButtonCfg(b));
    QCOMPARE(config->allSections().size(), 1);
    QCOMPARE(config->plainSections().size(), 1);
    QCOMPARE(config->plainSections().first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("B"));
    QVERIFY(config->levelSections().isEmpty());

    QTest::ignoreMessage(QtDebugMsg, "ConfigManager::readButtonCfg() failed");
    QVERIFY(!config->loadButtonCfg(QString()));
    QVERIFY(config->allSections().isEmpty());
    QVERIFY(config->plainSections().isEmpty());
    QVERIFY(config->levelSections().isEmpty());
}

// One button "b" in a section; what its click delivers.
void TstConfigManager::buttonValues_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("number");

    const QByteArray level880 = R"("level": "true", "img_width": 880, "img_height": 588, "flags": "0x20")";
    const QByteArray plain880 = R"("level": "false", "img_width": 880, "img_height": 588, "flags": "0x20")";
    QTest::newRow("level section lends its size and flags")
        << level880 << QByteArray(R"("img_width": 0)") << 880 << 588 << 0x20 << 0;
    QTest::newRow("plain section lends nothing") << plain880 << QByteArray(R"("img_width": 0)") << 300 << 300 << 5284 << 0;
    QTest::newRow("own values win") << level880 << QByteArray(R"("img_width": 400, "img_height": 200, "flags": "0x40")")
                                    << 400 << 200 << 0x40 << 0;
    QTest::newRow("flags 0 takes the section's") << level880 << QByteArray(R"("flags": "0")") << 880 << 588 << 0x20 << 0;
    QTest::newRow("flags 0 without section flags")
        << QByteArray(R"("level": "true")") << QByteArray(R"("flags": "0")") << 300 << 300 << 5284 << 0;
    QTest::newRow("flags as a JSON number")
        << QByteArray(R"("level": "true")") << QByteArray(R"("flags": 17)") << 300 << 300 << 5284 << 0;
    QTest::newRow("flags without prefix") << QByteArray(R"("level": "true")") << QByteArray(R"("flags": "14a5")") << 300
                                          << 300 << 0x14A5 << 0;
    QTest::newRow("flags with 0X") << QByteArray(R"("level": "true")") << QByteArray(R"("flags": "0X2")") << 300 << 300
                                   << 2 << 0;
    QTest::newRow("flags unreadable") << level880 << QByteArray(R"("flags": "0xZZ")") << 880 << 588 << 0x20 << 0;
    QTest::newRow("section flags unreadable")
        << QByteArray(R"("level": "true", "flags": "blue")") << QByteArray() << 300 << 300 << 5284 << 0;
    QTest::newRow("size written as text")
        << QByteArray(R"("level": "true", "img_height": 500)") << QByteArray(R"("img_width": "880", "img_height": "80")")
        << 300 << 500 << 5284 << 0;
    QTest::newRow("usage code") << level880 << QByteArray(R"("number": 113023)") << 880 << 588 << 0x20 << 113023;
    QTest::newRow("usage code written as text")
        << level880 << QByteArray(R"("number": "113023")") << 880 << 588 << 0x20 << 0;
}

void TstConfigManager::buttonValues()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, button);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, flags);
    QFETCH(int, number);

    QByteArray entry = R"({"icon_normal": "b", "dest": ":/pics/b.png")";
    if (!button.isEmpty())
        entry += ", " + button;
    entry += "}";
    const QByteArray json = "[{" + section + R"(, "button": [)" + entry + "]}]";
    LmBaseSubLib panel(m_files.write(QStringLiteral("values.json"), json), nullptr);
    panel.readButtonCfg();
    panel.initWidget();

    const QList<QToolButton*> buttons = panelButtons(&panel);
    QCOMPARE(buttons.size(), 1);
    QSignalSpy clicks(&panel, &LmBaseSubLib::showSubjectPic);
    buttons.first()->click();
    QCOMPARE(clicks.size(), 1);
    const QList<QVariant> args = clicks.first();
    QCOMPARE(args.at(0).toString(), QStringLiteral(":/pics/b.png"));
    QCOMPARE(args.at(1).toInt(), width);
    QCOMPARE(args.at(2).toInt(), height);
    QCOMPARE(args.at(3).toInt(), flags);
    QCOMPARE(args.at(4).toInt(), number);
}

void TstConfigManager::spacing_data()
{
    QTest::addColumn<QByteArray>("level");
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<int>("spacingH");
    QTest::addColumn<int>("spacingV");
    QTest::addColumn<QMargins>("margins");

    QTest::newRow("plain, zeros take the defaults")
        << QByteArray("false") << QByteArray(R"("spacing_h": 0, "margin_left": 0)") << 22 << 20 << QMargins(19, 10, 20, 12);
    QTest::newRow("plain, own values") << QByteArray("false")
                                       << QByteArray(R"("spacing_h": 5, "spacing_v": 6, "margin_left": 1,
                                                        "margin_top": 2, "margin_right": 3, "margin_bottom": 4)")
                                       << 5 << 6 << QMargins(1, 2, 3, 4);
    QTest::newRow("level, zeros stay") << QByteArray("true") << QByteArray(R"("spacing_h": 0, "margin_left": 0)") << 0 << 0
                                       << QMargins(0, 0, 0, 0);
    QTest::newRow("level, own values") << QByteArray("true") << QByteArray(R"("spacing_h": 30, "spacing_v": 23,
                                                                              "margin_left": 25, "margin_top": 5)")
                                       << 30 << 23 << QMargins(25, 5, 0, 0);
}

void TstConfigManager::spacing()
{
    QFETCH(QByteArray, level);
    QFETCH(QByteArray, layout);
    QFETCH(int, spacingH);
    QFETCH(int, spacingV);
    QFETCH(QMargins, margins);

    const QByteArray json = R"([{"level": ")" + level + "\", " + layout + R"(, "button": [{"icon_normal": "b"}]}])";
    LmBaseSubLib panel(m_files.write(QStringLiteral("spacing.json"), json), nullptr);
    panel.readButtonCfg();
    panel.initWidget();

    const QList<QToolButton*> buttons = panelButtons(&panel);
    QCOMPARE(buttons.size(), 1);
    const auto* flow = dynamic_cast<FlowLayout*>(buttons.first()->parentWidget()->layout());
    QVERIFY(flow);
    QCOMPARE(flow->horizontalSpacing(), spacingH);
    QCOMPARE(flow->verticalSpacing(), spacingV);
    QCOMPARE(flow->contentsMargins(), margins);
}

QTEST_MAIN(TstConfigManager)
#include "tst_configmanager.moc"
