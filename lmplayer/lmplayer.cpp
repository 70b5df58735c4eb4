#include "lmplayer.h"

#include "private/lmplayerprivate.h"
#include "private/mpvplayer.h"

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

LmPlayer* PlayerCreator::create(int type)
{
    if (type == 1)
        return new MpvPlayer;
    return nullptr;
}
