/*
 * Feeds hand-made adapter records to getLocalAdapters() and checks which of them end up in the
 * address map, in what order, and which address chooseCallbackAddress() picks from it. A fake
 * source replaces the system query, so the results do not depend on the machine; only system()
 * asks the real one. A separate table checks the text rules for a box address and for a box
 * setting, which may also carry a port. One test redirects standard output and the message handler
 * for the length of a single call, and both must be restored before anything is compared.
 */
#include <LmNetworkAdapters.h>

#include <QtCore/QTemporaryFile>
#include <QtNetwork/QNetworkInterface>
#include <QtTest/QtTest>

#include <cstdio>
#include <unistd.h>

// Lets QTest carry the record list as a data column; addColumn and QFETCH do not compile for a
// type unknown to the meta-type system.
Q_DECLARE_METATYPE(QList<LmAdapterRecord>)

namespace {

class FakeSource : public LmNetworkAdapterSource
{
public:
    explicit FakeSource(const QList<LmAdapterRecord>& records, bool ok = true) : m_records(records), m_ok(ok) {}
    // The records are filled in even when the query reports failure, so failedQuery() can only
    // pass if the caller honours the return value.
    bool query(QList<LmAdapterRecord>* records) const override
    {
        *records = m_records;
        return m_ok;
    }

private:
    QList<LmAdapterRecord> m_records;
    bool m_ok;
};

LmAdapterRecord adapter(const QString& name, LmAdapterRecord::Kind kind, const QStringList& ipv4,
                        const QString& description = QStringLiteral("Intel(R) Ethernet Connection"),
                        bool connected = true, bool isVirtual = false)
{
    LmAdapterRecord r;
    r.name = name;
    r.description = description;
    r.kind = kind;
    r.connected = connected;
    r.isVirtual = isVirtual;
    // The last byte is the length of the name, so "eth0" ends in 04 and "docker0" in 07. The fixed
    // start is what macNotPrinted() searches for.
    r.hardwareAddress = QStringLiteral("3c:52:82:0a:1b:%1").arg(name.size(), 2, 10, QLatin1Char('0'));
    r.ipv4 = ipv4;
    return r;
}

const auto Wired = LmAdapterRecord::Ethernet;
const auto Wireless = LmAdapterRecord::Wireless;

} // namespace

class TestAdapters : public QObject
{
    Q_OBJECT

private slots:
    void list_data();
    void list();
    void failedQuery();
    void record();
    void macNotPrinted();
    void system();
    void rule_data();
    void rule();
};

void TestAdapters::list_data()
{
    QTest::addColumn<QList<LmAdapterRecord>>("records");
    QTest::addColumn<QStringList>("ips");   // in list order
    QTest::addColumn<QStringList>("names"); // the adapter holding each
    QTest::addColumn<QString>("chosen");

    // The map is sorted by address as text, so the address ending in 10 comes before the one
    // ending in 9, and with two wired adapters the first in that order is chosen.
    QTest::newRow("9 and 10 in text order")
        << QList<LmAdapterRecord>{adapter("eth9", Wired, {"192.168.1.9"}), adapter("eth10", Wired, {"192.168.1.10"})}
        << QStringList{"192.168.1.10", "192.168.1.9"} << QStringList{"eth10", "eth9"} << "192.168.1.10";
    // Without a wired adapter the choice is the last address in the order, here 7 and not 5.
    QTest::newRow("wireless only")
        << QList<LmAdapterRecord>{adapter("wl1", Wireless, {"10.0.0.7"}), adapter("wl0", Wireless, {"10.0.0.5"})}
        << QStringList{"10.0.0.5", "10.0.0.7"} << QStringList{"wl0", "wl1"} << "10.0.0.7";
    // The wired address sits between the two wireless ones, so neither taking the first nor taking
    // the last would pass.
    QTest::newRow("wired beats wireless")
        << QList<LmAdapterRecord>{adapter("wl0", Wireless, {"10.0.0.1"}), adapter("eth0", Wired, {"10.0.0.9"}),
                                  adapter("wl1", Wireless, {"10.0.1.1"})}
        << QStringList{"10.0.0.1", "10.0.0.9", "10.0.1.1"} << QStringList{"wl0", "eth0", "wl1"} << "10.0.0.9";
    // The first two are not flagged as virtual and have to be recognised by their text; the third
    // carries the flag.
    QTest::newRow("virtual only")
        << QList<LmAdapterRecord>{adapter("vmnet8", Wired, {"192.168.80.1"}, "VMware Network Adapter VMnet8"),
                                  adapter("vEthernet", Wired, {"172.20.0.1"}, "Hyper-V Virtual Ethernet Adapter"),
                                  adapter("docker0", Wired, {"172.17.0.1"}, "docker0", true, true)}
        << QStringList() << QStringList() << QString();
    QTest::newRow("description rule is case-sensitive")
        << QList<LmAdapterRecord>{adapter("eth0", Wired, {"10.1.0.2"}, "virtual-looking but lower case")}
        << QStringList{"10.1.0.2"} << QStringList{"eth0"} << "10.1.0.2";
    // An address is a map key and can be listed once only; the record that came first keeps it.
    QTest::newRow("one address twice")
        << QList<LmAdapterRecord>{adapter("first", Wired, {"10.2.0.2"}), adapter("second", Wireless, {"10.2.0.2"})}
        << QStringList{"10.2.0.2"} << QStringList{"first"} << "10.2.0.2";
    // Five of the six records drop out: one is not connected, two are neither wired nor wireless,
    // one has no address and one has an empty one.
    QTest::newRow("down, other kinds, no address")
        << QList<LmAdapterRecord>{adapter("down", Wired, {"10.3.0.1"}, "Intel", false),
                                  adapter("lo", LmAdapterRecord::Other, {"127.0.0.1"}),
                                  adapter("ppp0", LmAdapterRecord::Other, {"10.64.0.1"}),
                                  adapter("noip", Wired, {}), adapter("blank", Wired, {""}),
                                  adapter("up", Wireless, {"10.3.0.2"})}
        << QStringList{"10.3.0.2"} << QStringList{"up"} << "10.3.0.2";
    // Only an empty address counts as missing; an all-zero one is listed and chosen like any
    // other.
    QTest::newRow("all-zero address listed")
        << QList<LmAdapterRecord>{adapter("eth0", Wired, {"0.0.0.0"})} << QStringList{"0.0.0.0"}
        << QStringList{"eth0"} << "0.0.0.0";
    // First means first in the record, not lowest: 9 is taken although 1 follows.
    QTest::newRow("first IPv4 address only")
        << QList<LmAdapterRecord>{adapter("eth0", Wired, {"10.4.0.9", "10.4.0.1"})} << QStringList{"10.4.0.9"}
        << QStringList{"eth0"} << "10.4.0.9";
    QTest::newRow("none") << QList<LmAdapterRecord>() << QStringList() << QStringList() << QString();
}

void TestAdapters::list()
{
    QFETCH(QList<LmAdapterRecord>, records);
    QFETCH(QStringList, ips);
    QFETCH(QStringList, names);
    QFETCH(QString, chosen);

    const LmAdapterMap adapters = getLocalAdapters(FakeSource(records));
    QCOMPARE(adapters.keys(), ips);
    QStringList gotNames;
    // Iterating the map follows the same order as keys(), so each name is checked against the
    // address at the same position.
    for (const NetworkAdapterInfo& a : adapters)
        gotNames << a.name;
    QCOMPARE(gotNames, names);
    QCOMPARE(chooseCallbackAddress(adapters), chosen);
}

void TestAdapters::failedQuery()
{
    QVERIFY(getLocalAdapters(FakeSource({adapter("eth0", Wired, {"10.0.0.1"})}, false)).isEmpty());
}

void TestAdapters::record()
{
    LmAdapterRecord r = adapter("wlan0", Wireless, {"10.9.8.7"}, "Intel(R) Wi-Fi 6 AX201");
    // The separators are dropped and the digits paired anew: the lone 1 joins the following 2 to
    // make 12, then come B3 and CF. Of the 15 digits the first 12 are kept, in upper case.
    r.hardwareAddress = "f8-5e-a0-1:2b:3c:ff:ee"; // more than six bytes, mixed separators
    // value() gives a default record when the address is missing, so a failed lookup shows up in
    // the first comparison.
    const NetworkAdapterInfo info = getLocalAdapters(FakeSource({r})).value("10.9.8.7");
    QCOMPARE(info.ip, QString("10.9.8.7"));
    QCOMPARE(info.description, QString("Intel(R) Wi-Fi 6 AX201"));
    QCOMPARE(info.name, QString("wlan0"));
    QCOMPARE(info.mac, QString("F8:5E:A0:12:B3:CF"));
    QVERIFY(info.isWireless);
}

// Hardware addresses identify the machine: the adapter list keeps them to
// itself, on standard output and in the log.
void TestAdapters::macNotPrinted()
{
    QStringList logged;
    // The message handler is a plain function pointer, so the lambda cannot capture the list and
    // reaches it through this static pointer instead.
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
    QTemporaryFile out;
    QVERIFY(out.open());
    // Empties the C buffer first; text still waiting there would otherwise end up in the temporary
    // file and count as output of the call.
    fflush(stdout);
    const int saved = dup(1);
    dup2(out.handle(), 1);

    const LmAdapterMap adapters = getLocalAdapters(FakeSource({adapter("eth0", Wired, {"10.0.0.1"})}));

    // Flushes again so that anything the call printed reaches the file before standard output is
    // switched back. The restoring comes before the first check because a failed check returns at
    // once, which would leave the output redirected and the handler pointing at a dead list.
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    qInstallMessageHandler(previous);
    QCOMPARE(adapters.size(), 1);
    // Output written through the duplicated descriptor moved the shared file position, so reading
    // has to start again from the beginning.
    out.seek(0);
    const QByteArray printed = out.readAll().toUpper();
    QVERIFY2(!printed.contains("3C-52-82") && !printed.contains("3C:52:82"), printed.constData());
    QVERIFY2(!logged.join('\n').toUpper().contains("3C:52:82"), qPrintable(logged.join('\n')));
}

void TestAdapters::system()
{
    // CI has the loopback only, which is never listed; whatever else the
    // machine has must be a real IPv4 address.
    const LmAdapterMap adapters = getLocalAdapters();
    QVERIFY(!adapters.contains("127.0.0.1"));
    for (auto it = adapters.constBegin(); it != adapters.constEnd(); ++it) {
        QCOMPARE(QHostAddress(it.key()).protocol(), QAbstractSocket::IPv4Protocol);
        QCOMPARE(it->ip, it.key());
    }
    bool ok = false;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack)) {
            // The loopback is the one interface CI is sure to have, so it serves to compare the
            // function with Qt's own running flag.
            QCOMPARE(isAdapterConnected(i.index()), i.flags().testFlag(QNetworkInterface::IsRunning));
            ok = true;
        }
    }
    // Fails if no loopback was found, since the comparison in the loop would then never have run.
    QVERIFY(ok);
    // An index that belongs to no interface counts as not connected.
    QVERIFY(!isAdapterConnected(99999));
}

// Every text that is an address is also a valid setting; the setting rule adds only an optional
// port.
void TestAdapters::rule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("address"); // the dialogs' rule
    QTest::addColumn<bool>("setting"); // may go into a URL

    QTest::newRow("plain") << "192.168.1.20" << true << true;
    QTest::newRow("all zero") << "0.0.0.0" << true << true;
    QTest::newRow("all 255") << "255.255.255.255" << true << true;
    QTest::newRow("leading zero") << "192.168.01.2" << false << false;
    QTest::newRow("256") << "192.168.1.256" << false << false;
    QTest::newRow("three groups") << "192.168.1" << false << false;
    QTest::newRow("five groups") << "1.2.3.4.5" << false << false;
    QTest::newRow("a port") << "192.168.1.20:8080" << false << true;
    // With the next two rows this marks the port range: 1 to 65535, with 0 and 65536 refused.
    QTest::newRow("port 65535") << "10.0.0.1:65535" << false << true;
    QTest::newRow("port 65536") << "10.0.0.1:65536" << false << false;
    QTest::newRow("port 0") << "10.0.0.1:0" << false << false;
    QTest::newRow("empty port") << "10.0.0.1:" << false << false;
    // A setting becomes part of a URL, so a path, a scheme or a user part must not slip in with
    // it.
    QTest::newRow("port and path") << "10.0.0.1:80/evil" << false << false;
    QTest::newRow("scheme") << "http://10.0.0.1" << false << false;
    QTest::newRow("user part") << "me@10.0.0.1" << false << false;
    QTest::newRow("space") << " 10.0.0.1" << false << false;
    QTest::newRow("name") << "localhost" << false << false;
    QTest::newRow("empty") << "" << false << false;
    // The first digit is a Unicode digit outside ASCII, which a general digit test would accept.
    QTest::newRow("full-width digits") << QString::fromUtf8("１.2.3.4") << false << false;
}

void TestAdapters::rule()
{
    QFETCH(QString, text);
    QFETCH(bool, address);
    QFETCH(bool, setting);
    QCOMPARE(isBoxAddress(text), address);
    QCOMPARE(isBoxSetting(text), setting);
    // The pattern as the dialogs use it in a validator.
    QRegularExpression pattern(QRegularExpression::anchoredPattern(boxAddressPattern()));
    // The pattern is anchored because a validator judges the whole text; unanchored it could match
    // just the address inside a text with a port. It must agree with isBoxAddress() in every row.
    QCOMPARE(pattern.match(text).hasMatch(), address);
}

// No widgets are used, so the tests run without a display.
QTEST_GUILESS_MAIN(TestAdapters)
#include "tst_adapters.moc"
