#ifndef QEQUANTORENDERER_H
#define QEQUANTORENDERER_H

#include "EquantoGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>

class CEquantoDoc;
class EqDocumentOutput;
class QPainter;

// The renderer's working part: an unshown document with its output.
class EQUANTO_EXPORT QEquantoRenderer : public QObject
{
    Q_OBJECT
public:
    explicit QEquantoRenderer(QObject *parent = nullptr);
    ~QEquantoRenderer() override;

    // The zoom range: a damaged or hand-edited setting cannot make a picture
    // of no size or one too large to allocate.
    static constexpr double MinimumScale = 0.1;
    static constexpr double MaximumScale = 10.0;

    bool isValid() const { return m_valid; }
    QString text() const;
    QSize defaultSize() const;
    void setMargins(double left, double top, double right, double bottom);
    void margins(double &left, double &top, double &right, double &bottom) const;
    double scale() const;
    void setScale(double scale);
    double lineSpacing() const;
    void setLineSpacing(double spacing);
    EqDocumentOutput &output() const { return *m_output; }
    CEquantoDoc &document() const { return *m_document; }

signals:
    void repaintNeeded();
    void scaleChangedSignal();

public slots:
    bool load(const QString &filename);
    bool load(const QByteArray &contents);
    bool reload();
    void render(QPainter *painter);
    void render(QPainter *painter, const QRectF &bounds);
    bool exportImage(const QString &filename);
    bool exportSvg(const QString &filename);

private:
    bool loaded(bool valid);
    void layout();
    // The inked rectangle of the laid-out document, in logical units from
    // its top-left corner; empty when nothing is drawn.
    QRectF inkRect() const;

    struct Owner;
    std::unique_ptr<Owner> m_owner;
    std::unique_ptr<CEquantoDoc> m_document;
    std::unique_ptr<EqDocumentOutput> m_output;
    bool m_valid = false;
    // The margins as the caller gave them: left, top, right, bottom.
    double m_margins[4] = {0, 0, 0, 0};
};

#endif // QEQUANTORENDERER_H
