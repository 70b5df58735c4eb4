#ifndef LMMEMORYNAVIGATORWIDGET_H
#define LMMEMORYNAVIGATORWIDGET_H

#include <QProxyStyle>
#include <QWidget>

class QLabel;
class QPushButton;
class QHBoxLayout;
class LmToolAction;
class LmViewNavigator;
class LmMemoryNavigatorWidgetPrivate;

// Icon size of the more menu.
class MemoryCustomIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit MemoryCustomIconStyle(int iconSize) : m_size(iconSize) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    int m_size;
};

// The memory board's page controls: a pages bar (new page, previous, page
// number, next), a change bar (more, swap, minimise, close, restore or full
// screen, collapse), a more menu and a thumbnail list. It reports requests
// as signals and mirrors the board's page list; it changes no page itself.
class LmMemoryNavigatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmMemoryNavigatorWidget(QWidget* parent = nullptr);
    ~LmMemoryNavigatorWidget() override;

    static constexpr int MaxPages = 200;

    void addThumbnail();
    void setThumbnail(int index, const QPixmap& pixmap);
    void removeThumbnail(int index);
    void setCurrentPage(int index);
    void refreshCurrentPage();
    void setEmbedded(bool on);
    bool isEmbedded() const;
    void setPageButtonEnabled(bool on);
    void setThumbnailScale(double scale);
    QWidget* pagesBar() const;
    QWidget* changeBar() const;
    void updateLayout();

    LmViewNavigator* thumbnails() const;
    LmToolAction* button(const QString& objectName) const;
    QLabel* pageNumberLabel() const;
    QPushButton* pageButton() const;

signals:
    void moveIndex(int source, int target);
    void removeIndex(int index);
    void checkChanged(int index);
    void updateThumb();
    void clearPages();
    void showMin();
    void addPage();
    void quitMain();
    void showAshWidget();
    void hideAshWidget();
    void buttonActive();
    void clickedSettingAction();
    void clickedQuitAction();
    void signalRestore();
    void signalFullScreen();
    void signalPickUp();

public slots:
    void on_changeButton_clicked();
    void on_minButton_clicked();
    void on_addButton_clicked();
    void on_leftButton_clicked();
    void on_rightButton_clicked();
    void on_pushButtonPage_toggled(bool checked);
    void on_quitButton_clicked();
    void on_reduButton_clicked();
    void on_packupButton_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class LmMemoryNavigatorWidgetPrivate;
    LmMemoryNavigatorWidgetPrivate* d;
};

#endif // LMMEMORYNAVIGATORWIDGET_H
