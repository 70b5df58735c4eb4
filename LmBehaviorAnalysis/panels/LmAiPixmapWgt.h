#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// Shows one picture scaled to fit, aspect ratio kept, centred.
class LmAiPixmapWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmAiPixmapWgt(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    QImage image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
