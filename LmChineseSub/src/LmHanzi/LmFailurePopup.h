#pragma once

#include "LmChineseGlobal.h"

#include <QWidget>

#include <memory>

class LmFailurePopupPrivate;

// A small dark box with one line of white text, shown for two seconds when
// something asked for cannot be done.
class LMCHINESE_EXPORT LmFailurePopup : public QWidget
{
    Q_OBJECT
public:
    static LmFailurePopup* getInstance();
    explicit LmFailurePopup(QWidget* parent = nullptr);
    ~LmFailurePopup() override;

    QString text() const;

public slots:
    // Shows the text; a message shown while another is up replaces it and
    // stays for two seconds from its own call.
    void showMessage(const QString& text);

signals:
    void signalPopupMessage(QString message);

private:
    std::unique_ptr<LmFailurePopupPrivate> d;
};
