#ifndef LMLOADING2_H
#define LMLOADING2_H

#include "LmDialogHelper.h"

#include <QWidget>

class LmLoadingTipItem;
class QLabel;
class QPushButton;

// The translucent panel "正在加载中" with a turning indicator, on top of
// every window while slide files get their previews; stopping it closes
// and deletes it.
class LmLoading2 : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmLoading2(QWidget* parent = nullptr);
    ~LmLoading2() override;

    void startLoading();
    void stopLoading();
    LmLoadingTipItem* indicator() const { return m_indicator; }
    QLabel* label() const { return m_label; }

private:
    LmLoadingTipItem* m_indicator = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_closeBtn = nullptr;
};

#endif // LMLOADING2_H
