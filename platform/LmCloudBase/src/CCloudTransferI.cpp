/*
 * Keeps a transfer's state, error text and byte counts; after the end, new counts are stored but
 * nothing more is signalled.
 */
#include "CCloudTransferI.h"

CCloudTransferI::CCloudTransferI(QObject* parent) : QObject(parent) {}

CCloudTransferI::~CCloudTransferI() = default;

void CCloudTransferI::setState(int state, const QString& error)
{
    if (isEnded())
        return;
    m_state = state;
    if (state == Failed)
        m_error = error;
    emit transferUpdate();
}

void CCloudTransferI::setProgress(qint64 done, qint64 total)
{
    m_done = done;
    m_total = total;
    if (!isEnded())
        emit transferUpdate();
}
