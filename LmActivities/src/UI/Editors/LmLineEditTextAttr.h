#ifndef LMLINEEDITTEXTATTR_H
#define LMLINEEDITTEXTATTR_H

#include <QMap>
#include <QObject>
#include <QRectF>
#include <QTextObjectInterface>

class QTextCursor;

// The answer blanks of the gap-filling question text: each blank is one
// object character of the text, drawn as a small box with its answer (or a
// grey prompt); the handler keeps each blank's answer and where it was last
// drawn, so that a click finds its blank.
class LmLineEditTextAttr : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    enum { ObjectType = QTextFormat::UserObject + 2, IdProperty = QTextFormat::UserProperty + 1 };
    explicit LmLineEditTextAttr(QObject* parent = nullptr);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

    void insertBlank(QTextCursor cursor, const QString& answer, const QString& blankId);
    // The blanks drawn (or asked for) and not yet forgotten.
    int blankCount() const;
    QString blankAt(const QPoint& pos) const;
    QRectF blankRect(const QString& blankId);
    // Whether the blank has been drawn (its rectangle is known).
    bool isDrawn(const QString& blankId) const { return m_rects.contains(blankId); }
    QString answer(const QString& blankId) const;
    void setAnswer(const QString& blankId, const QString& text);
    void clearBlanks();
    void keepBlanks(const QStringList& blankIds);

private:
    QMap<QString, QRectF> m_rects;
    QMap<QString, QString> m_answers;
    QSizeF m_size = QSizeF(140, 32);
};

#endif // LMLINEEDITTEXTATTR_H
