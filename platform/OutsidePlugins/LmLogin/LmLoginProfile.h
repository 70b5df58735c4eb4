#ifndef LMLOGINPROFILE_H
#define LMLOGINPROFILE_H

#include <QByteArray>
#include <QString>

class QVariant;

// The teacher profile of this computer, kept in the controller settings
// (group "LoginProfile") so that every board process sees it: the user name,
// a random salt and the PBKDF2-SHA256 digest of the password (never the
// password), whether the sign-in is kept across starts and whether the
// preparation board opens after signing in.
class LmLoginProfile
{
public:
    // Reads the stored profile.
    LmLoginProfile();

    bool exists() const { return !m_user.isEmpty() && !m_digest.isEmpty(); }
    QString user() const { return m_user; }
    bool keepSignedIn() const { return m_keep; }
    bool startPrepare() const { return m_startPrepare; }

    // A new profile replaces the stored one; false with the reason when the
    // name or the password is not acceptable.
    bool create(const QString& user, const QString& password, QString& message);
    // True when user and password are the profile's (the name ignoring
    // surrounding blanks).
    bool matches(const QString& user, const QString& password) const;
    void setKeepSignedIn(bool keep);
    void setStartPrepare(bool start);

    static QByteArray digest(const QString& password, const QByteArray& salt);

private:
    void write(const QString& key, const QVariant& value);

    QString m_user;
    QByteArray m_salt;
    QByteArray m_digest;
    bool m_keep = false;
    bool m_startPrepare = true;
};

#endif // LMLOGINPROFILE_H
