#ifndef LMQUESTIONBANKITEM_H
#define LMQUESTIONBANKITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QGraphicsItem>
#include <QImage>
#include <QObject>
#include <QVector>

class LmDelegateButton;
class QPropertyAnimation;

// A question of the cloud question bank on a page: the question picture on
// top, a band with a button that shows or hides the answer, and when shown
// the answer and its resolution below. The pictures are resources of the
// document; the element "LmQuestionBankItem" keeps their names and heights.
class LmQuestionBankItem : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    enum { Type = LmItemKind::QuestionBank };
    static constexpr int kWidth = 1024;
    static constexpr int kBand = 64;
    static constexpr int kButtonGap = 12;
    static constexpr int kReloadTries = 3;

    explicit LmQuestionBankItem(QGraphicsItem* parent = nullptr);
    ~LmQuestionBankItem() override;

    // Question, resolution, answer. False, changing nothing, unless there
    // are three pictures and the first has a width.
    bool setQuestionImages(const QVector<QImage>& pictures);
    void loadQuestionImages(bool load);
    void replacePicturePath(const QString& file, const QString& name);
    void updateAnswerButton(bool shown);

    int itemHeight() const { return m_height; }
    void setItemHeight(int height);
    int itemWidth() const { return m_width; }
    int buttonTop() const { return m_buttonTop; }
    bool isAnswerClicked() const { return m_answerClicked; }
    bool isAnswerShown() const { return m_answerShown; }
    QVector<QImage> pictures() const { return m_pictures; }
    QStringList picturePaths() const { return m_paths; }
    QList<int> pictureHeights() const { return m_heights; }
    LmDelegateButton* answerButton() const { return m_button; }
    QPropertyAnimation* animation() const { return m_animation; }
    // How often painting read the pictures again while the page was hidden.
    int paintReloads() const { return m_paintReloads; }

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QStringList getResourceList() const override;

    // LmGraphicsItem
    void sceneVisibleChanged(bool visible) override;

public slots:
    void onShowAnswer(bool clicked);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void onAnswerAnimationFinished();
    int answerHeight() const;
    void placeButton();

    int m_width = kWidth;
    int m_height = 0;
    int m_buttonTop = 0;
    LmDelegateButton* m_button = nullptr;
    QVector<QImage> m_pictures;
    QStringList m_paths;
    QList<int> m_heights;
    bool m_answerClicked = false;
    bool m_answerShown = false;
    QPropertyAnimation* m_animation = nullptr;
    bool m_sceneVisible = true;
    int m_paintReloads = 0;
};

#endif // LMQUESTIONBANKITEM_H
