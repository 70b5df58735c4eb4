#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One local adapter that can carry the callback address of the box.
struct NetworkAdapterInfo
{
    QString ip;          // its first IPv4 address, dotted decimal
    QString description; // as the system reports it
    QString name;        // the system's name
    QString mac;         // "AA:BB:CC:DD:EE:FF", first six bytes, upper case
    bool isWireless = false;
};

// One interface as the system reports it, before any choice.
struct LmAdapterRecord
{
    enum Kind { Ethernet, Wireless, Other };
    QString name;
    QString description;
    Kind kind = Other;
    bool connected = false; // up and running
    bool isVirtual = false; // made by software (bridges, virtual machines, containers)
    QString hardwareAddress; // bytes as hexadecimal pairs, any separator
    QStringList ipv4;        // its IPv4 addresses in the system's order
};

// Where the adapter records come from: the system, or a test.
class LmNetworkAdapterSource
{
public:
    virtual ~LmNetworkAdapterSource() = default;
    // false when the system cannot be asked.
    virtual bool query(QList<LmAdapterRecord>* records) const = 0;
};

// The adapters of this machine through QNetworkInterface.
class LmSystemAdapterSource : public LmNetworkAdapterSource
{
public:
    bool query(QList<LmAdapterRecord>* records) const override;
};

using LmAdapterMap = QMap<QString, NetworkAdapterInfo>;

// The physical Ethernet and wireless adapters that are up, with an IPv4
// address, keyed by that address's text (so ordered by text, not by number);
// an address reported twice is held by the first adapter. Adapters whose
// description names "VMware" or "Virtual", and software-made ones, are left
// out. Empty when the source cannot be asked.
LmAdapterMap getLocalAdapters(const LmNetworkAdapterSource& source);
LmAdapterMap getLocalAdapters();

// true when the system interface of that index is up and running.
bool isAdapterConnected(int index);

// The address for the callback server: walking the list in order, the
// first wired adapter's, else the last wireless one's; empty for none.
QString chooseCallbackAddress(const LmAdapterMap& adapters);

// The box address rule: four numbers 0-255 without leading zeros, joined by
// dots, nothing before or after (the kit's lmIsBoxAddress, which the
// address fields validate with).
QString boxAddressPattern();
bool isBoxAddress(const QString& text);
// A box setting that may go into a URL: the rule, optionally followed by a
// colon and a port 1-65535.
bool isBoxSetting(const QString& text);
