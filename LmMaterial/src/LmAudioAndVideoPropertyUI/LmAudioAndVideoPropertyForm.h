#ifndef LMAUDIOANDVIDEOPROPERTYFORM_H
#define LMAUDIOANDVIDEOPROPERTYFORM_H

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The widgets of the audio and video page, named as the page's slots expect.
class LmAudioAndVideoPropertyForm
{
public:
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    QPushButton* btnSinglePlay = nullptr;
    QPushButton* btnLoopPlayBack = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QFrame* line = nullptr;
    QWidget* widget_2 = nullptr;
    QCheckBox* chkSpreadPage = nullptr;
    QSpinBox* spbSpreadPage = nullptr;
    QLabel* label_2 = nullptr;
    QCheckBox* chkAutopaly = nullptr;

    // Builds the widgets on page and connects page's on_<name>_<signal> slots.
    void setupUi(QWidget* page);
};

#endif // LMAUDIOANDVIDEOPROPERTYFORM_H
