#include "LmNetworkAdapters.h"

#include "LmBoxAddress.h"

#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkInterface>

namespace {

QString macText(const QString& hardwareAddress)
{
    QString hex = hardwareAddress;
    hex.remove(QRegularExpression(QStringLiteral("[^0-9A-Fa-f]")));
    hex = hex.left(12).toUpper().leftJustified(12, QLatin1Char('0'));
    QStringList pairs;
    for (int i = 0; i < 12; i += 2)
        pairs << hex.mid(i, 2);
    return pairs.join(QLatin1Char(':'));
}

bool sysfsExists(const QString& path)
{
    return QFileInfo::exists(path);
}

} // namespace

bool LmSystemAdapterSource::query(QList<LmAdapterRecord>* records) const
{
    records->clear();
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : all) {
        if (!iface.isValid())
            continue;
        LmAdapterRecord r;
        r.name = iface.name();
        r.description = iface.humanReadableName();
        const QString sys = QStringLiteral("/sys/class/net/") + iface.name();
        if (iface.type() == QNetworkInterface::Wifi || sysfsExists(sys + QStringLiteral("/wireless"))
            || sysfsExists(sys + QStringLiteral("/phy80211")))
            r.kind = LmAdapterRecord::Wireless;
        else if (iface.type() == QNetworkInterface::Ethernet)
            r.kind = LmAdapterRecord::Ethernet;
        r.connected = isAdapterConnected(iface.index());
        r.isVirtual = iface.type() == QNetworkInterface::Virtual
                      || sysfsExists(QStringLiteral("/sys/devices/virtual/net/") + iface.name());
        r.hardwareAddress = iface.hardwareAddress();
        for (const QNetworkAddressEntry& e : iface.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                r.ipv4 << e.ip().toString();
        }
        records->append(r);
    }
    return true;
}

bool isAdapterConnected(int index)
{
    const QNetworkInterface iface = QNetworkInterface::interfaceFromIndex(index);
    if (!iface.isValid())
        return false;
    const QNetworkInterface::InterfaceFlags flags = iface.flags();
    return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
}

LmAdapterMap getLocalAdapters(const LmNetworkAdapterSource& source)
{
    LmAdapterMap adapters;
    QList<LmAdapterRecord> records;
    if (!source.query(&records))
        return adapters;
    for (const LmAdapterRecord& r : qAsConst(records)) {
        if (r.kind == LmAdapterRecord::Other || r.isVirtual)
            continue;
        if (r.description.contains(QLatin1String("VMware")) || r.description.contains(QLatin1String("Virtual")))
            continue;
        if (!r.connected)
            continue;
        const QString ip = r.ipv4.value(0);
        if (ip.isEmpty() || adapters.contains(ip))
            continue;
        NetworkAdapterInfo info;
        info.ip = ip;
        info.description = r.description;
        info.name = r.name;
        info.mac = macText(r.hardwareAddress);
        info.isWireless = r.kind == LmAdapterRecord::Wireless;
        adapters.insert(ip, info);
    }
    return adapters;
}

LmAdapterMap getLocalAdapters()
{
    return getLocalAdapters(LmSystemAdapterSource());
}

QString chooseCallbackAddress(const LmAdapterMap& adapters)
{
    QString chosen;
    for (const NetworkAdapterInfo& a : adapters) {
        chosen = a.ip;
        if (!a.isWireless)
            break;
    }
    return chosen;
}

QString boxAddressPattern()
{
    return lmBoxAddressPattern();
}

bool isBoxAddress(const QString& text)
{
    return lmIsBoxAddress(text);
}

bool isBoxSetting(const QString& text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return isBoxAddress(text);
    const QString port = text.mid(colon + 1);
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,4}$"));
    return isBoxAddress(text.left(colon)) && digits.match(port).hasMatch() && port.toInt() <= 65535;
}
