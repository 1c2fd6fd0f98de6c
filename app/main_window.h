#pragma once

#include "draw/bet_kind.h"
#include "draw/random_source.h"
#include "form/handlers.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace yomisuke {

class FramePacer;
class PickCopy;
class PickAnnouncer;
class SlotReport;

// The main window. Its labels and options hold the program's whole state; the
// handlers, shared with the Windows window (form/handlers.h), read and write
// them through this window as their view.
class TForm1 : public QWidget, private form::View {
    Q_OBJECT

  public:
    explicit TForm1(TimeOfDayClock clock = systemTimeOfDayMs, QWidget* parent = nullptr);

  public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void FormCreate();
    void Button3Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void createControls();
    void arrangeTabOrder();
    void connectHandlers();

    // The view the handlers work through.
    std::string text(form::LabelId label) const override;
    void setText(form::LabelId label, const std::string& text) override;
    bool checked(form::RadioId option) const override;
    void check(form::RadioId option) override;
    std::int32_t maximum() const override;
    bool spinning() const override;
    // The slots start or stop spinning: the one place the timer is switched.
    void setSpinning(bool spinning) override;
    void pickLanded() override;
    void historyCleared() override;
    // START, STOP and RESET end here, once they have written their labels.
    void labelsChanged() override;

    // The components by their ids in the form's table: an id of a kind gives
    // that kind's control.
    QLabel* label(form::LabelId id) const;
    QPushButton* button(form::ButtonId id) const;
    QGroupBox* groupBox(form::GroupBoxId id) const;
    QRadioButton* radio(form::RadioId id) const;
    QSpinBox* field(form::SpinFieldId id) const;
    QTimer* timer() const;
    // A component of any kind but the timer, as the widget it is: a place in
    // the tab order, a buddy.
    QWidget* widget(form::Id id) const;
    // The component of an id of kind K, as the Qt class that kind is made as.
    template <form::Kind K> auto* control(form::Of<K> id) const;

    // Every component, at its id's index, as createControls made it.
    std::array<QObject*, form::kComponentCount> components_{};
    RandomSource random_;
    FramePacer* pacer_;
    PickCopy* copy_;
    bool iconInEverySize_ = false;
    SlotReport* slotReport_;
    PickAnnouncer* announcer_;
};

} // namespace yomisuke
