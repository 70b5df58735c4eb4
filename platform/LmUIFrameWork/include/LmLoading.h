#ifndef LMLOADING_H
#define LMLOADING_H

#include "LmUIFrameWorkGlobal.h"

#include <QWidget>

class LmLoadingPrivate;

// Busy overlay: covers its parent with a light veil and shows a turning
// spinner with a text in a rounded panel. Without a parent it is a small
// frameless window of its own.
class LMUIFRAMEWORK_EXPORT LmLoading : public QWidget
{
    Q_OBJECT
public:
    explicit LmLoading(QWidget* parent = nullptr);
    ~LmLoading() override;

    void setText(const QString& text);
    QString text() const;
    void showLoading();
    void hideLoading();
    bool isLoading() const;
    // Angle of the spinner in degrees (advances while loading).
    int angle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LmLoadingPrivate* d;
};

#endif // LMLOADING_H
