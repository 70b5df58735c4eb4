/*
 * Keeps the sign-in profile in memory and writes changes through to the controller settings. The
 * constructor takes the stored values once, so an object does not see what another one stores
 * later. create() checks the input, salts and digests the password and stores the result;
 * matches() repeats the digest with the stored salt and compares. Both depend on exists(), which
 * needs a name and a digest, before a sign-in can be kept or accepted.
 */
#include "LmLoginProfile.h"

#include "LmMainController.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QVariant>

namespace {

const QString kGroup = QStringLiteral("LoginProfile");
// The count is not stored with the profile: after a change here, digests stored earlier no longer
// match their passwords.
constexpr int kIterations = 20000;
constexpr int kDigestBytes = 32;
constexpr int kSaltBytes = 16;
constexpr int kMaxUserLength = 64;

LmMainController* controller()
{
    return LmMainController::getInstance();
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of all positions: 0x41 against 0x43 leaves 0x02 in diff, and
    // later equal bytes cannot clear it.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

LmLoginProfile::LmLoginProfile()
{
    LmMainController* c = controller();
    m_user = c->getSettingsValue(kGroup, QStringLiteral("user"), QString()).toString();
    m_salt = QByteArray::fromHex(c->getSettingsValue(kGroup, QStringLiteral("salt"), QString()).toString().toLatin1());
    m_digest = QByteArray::fromHex(
        c->getSettingsValue(kGroup, QStringLiteral("passwordDigest"), QString()).toString().toLatin1());
    m_keep = c->getSettingsValue(kGroup, QStringLiteral("keepSignedIn"), false).toBool();
    m_startPrepare = c->getSettingsValue(kGroup, QStringLiteral("startPrepare"), true).toBool();
    // fromHex() skips characters that are not hex, so damaged text can decode to a shorter array.
    // A digest of 31 bytes, say, is dropped here, which makes exists() false while m_user keeps
    // its text.
    if (m_digest.size() != kDigestBytes || m_salt.isEmpty()) {
        m_digest.clear();
        m_keep = false;
    }
}

QByteArray LmLoginProfile::digest(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kIterations,
                                              kDigestBytes);
}

void LmLoginProfile::write(const QString& key, const QVariant& value)
{
    controller()->setSettings(kGroup, key, value);
}

bool LmLoginProfile::create(const QString& user, const QString& password, QString& message)
{
    const QString name = user.trimmed();
    if (name.isEmpty()) {
        message = QCoreApplication::translate("LmLoginProfile", "Please enter your name.");
        return false;
    }
    // The limit applies after trimming and counts UTF-16 units: 64 pass, 65 are refused.
    if (name.size() > kMaxUserLength) {
        message = QCoreApplication::translate("LmLoginProfile", "The name is longer than %1 characters.").arg(kMaxUserLength);
        return false;
    }
    if (password.isEmpty()) {
        message = QCoreApplication::translate("LmLoginProfile", "Please enter a password.");
        return false;
    }
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // bounded(256) yields 0 to 255, so a salt byte can take any value.
    for (int i = 0; i < salt.size(); ++i)
        salt[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    m_user = name;
    m_salt = salt;
    m_digest = digest(password, salt);
    write(QStringLiteral("user"), m_user);
    write(QStringLiteral("salt"), QString::fromLatin1(m_salt.toHex()));
    write(QStringLiteral("passwordDigest"), QString::fromLatin1(m_digest.toHex()));
    // A sign-in kept for the replaced profile must not carry over to the new one.
    setKeepSignedIn(false);
    return true;
}

bool LmLoginProfile::matches(const QString& user, const QString& password) const
{
    if (!exists())
        return false;
    // The digest is taken also for a wrong name, so that a name is not told
    // apart by the time the answer takes.
    const bool sameDigest = sameBytes(digest(password, m_salt), m_digest);
    return sameDigest && user.trimmed() == m_user;
}

void LmLoginProfile::setKeepSignedIn(bool keep)
{
    // Without a profile the flag stays false, whatever the caller asks for.
    m_keep = keep && exists();
    write(QStringLiteral("keepSignedIn"), m_keep);
}

void LmLoginProfile::setStartPrepare(bool start)
{
    m_startPrepare = start;
    write(QStringLiteral("startPrepare"), start);
}
