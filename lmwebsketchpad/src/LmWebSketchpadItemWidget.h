#ifndef LMWEBSKETCHPADITEMWIDGET_H
#define LMWEBSKETCHPADITEMWIDGET_H

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
struct HttpFileResult;

// What a web sketchpad shows on the board: a white card with the
// sketchpad's title, its picture (downloaded into the temporary folder) and
// the button "Open Web" that opens its preview page. A picture that cannot
// be fetched or read is asked for again a few times with growing delays;
// then the card says the picture is unavailable.
class LmWebSketchpadItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 308;
    static constexpr int kHeight = 398;
    // Delays of the retries in milliseconds; after the last one the card
    // gives up.
    static const QList<int>& retryDelays();

    explicit LmWebSketchpadItemWidget(QWidget* parent = nullptr);
    ~LmWebSketchpadItemWidget() override;

    // The key the picture file is named by (the item's uuid); set before
    // SetInsertArguments.
    void setFileKey(const QString& key);
    void SetInsertArguments(const QString& id, const QString& title, const QString& permissions,
                            const QString& url);
    // The picture file of a key: a hash of the key in the temporary folder.
    static QString pictureFilePath(const QString& key);
    // The preview page of a sketchpad: five path parts after "preview".
    static QString previewAddress(const QString& domain, const QString& id, const QString& permissions,
                                  const QString& title, const QString& url);

    QString id() const { return m_id; }
    QString title() const { return m_title; }
    QString permissions() const { return m_permissions; }
    QString url() const { return m_url; }
    QString filePath() const;
    bool hasPicture() const;
    bool pictureUnavailable() const;
    int attempts() const { return m_attempts; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* pictureLabel() const { return m_picLabel; }
    QPushButton* openButton() const { return m_openBtn; }
    QTimer* retryTimer() const { return m_retry; }
    // The dialog the button opened last (tests), or null.
    QWidget* lastPreview() const;

public slots:
    void downFileHttpCallBack(const HttpFileResult& info);
    void on_openBtn_clicked();
    void slotReload();

private:
    void request();
    void retryLater();
    // Tells the card the picture cannot be had (no further attempt).
    void showUnavailable();

    QLabel* m_titleLabel = nullptr;
    QLabel* m_picLabel = nullptr;
    QPushButton* m_openBtn = nullptr;
    QTimer* m_retry = nullptr;
    QString m_key;
    QString m_id;
    QString m_title;
    QString m_permissions;
    QString m_url;
    int m_attempts = 0;
    bool m_unavailable = false;
    QPointer<QWidget> m_lastPreview;
};

#endif // LMWEBSKETCHPADITEMWIDGET_H
