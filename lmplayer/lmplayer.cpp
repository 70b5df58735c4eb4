#include "lmplayer.h"

#include "private/lmplayerprivate.h"

#include <LmLazyLibrary.h>

Player::~Player() = default;

LmPlayer::LmPlayer(QObject* parent)
    : QObject(parent)
    , d_ptr(new LmPlayerPrivate)
{
}

LmPlayer::~LmPlayer()
{
    delete d_ptr;
}

void LmPlayer::setIsHard(bool hard)
{
    d_ptr->hard = hard;
}

bool LmPlayer::isHard() const
{
    return d_ptr->hard;
}

QString LmPlayer::mediaFile() const
{
    return d_ptr->file;
}

void LmPlayer::setMediaFile(const QString& file)
{
    d_ptr->file = file;
}

// The libmpv player and with it the whole media stack load at the first
// player asked for, not with the libraries that link this one.
LmPlayer* PlayerCreator::create(int type)
{
    if (type != 1)
        return nullptr;
    using Create = LmPlayer* (*)();
    const auto create = reinterpret_cast<Create>(LmLazyLibrary::symbol(
        reinterpret_cast<const void*>(&PlayerCreator::create), QStringLiteral("LmPlayerMpv"), "lmPlayerMpvCreate"));
    return create ? create() : nullptr;
}
