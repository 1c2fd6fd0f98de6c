#pragma once

#include "draw/bet_kind.h"
#include "draw/random_source.h"
#include "form/handlers.h"

#include <QWidget>

#include <array>
#include <string>
#include <string_view>
#include <vector>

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
    void findComponents();
    template <typename Component> void find(Component*& member, std::string_view name);
    void arrangeTabOrder();
    void connectHandlers();

    // The view the handlers work through.
    std::string text(std::string_view label) const override;
    void setText(std::string_view label, const std::string& text) override;
    bool checked(std::string_view option) const override;
    void check(std::string_view option) override;
    std::int32_t maximum() const override;
    bool spinning() const override;
    // The slots start or stop spinning: the one place the timer is switched.
    void setSpinning(bool spinning) override;
    void pickLanded() override;
    void historyCleared() override;
    // START, STOP and RESET end here, once they have written their labels.
    void labelsChanged() override;
    // A component by its design name.
    template <typename Component> Component* byName(std::string_view name) const;

    std::array<QLabel*, 3> slotLabels() const;

    // The components, in the order of the form's design.
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label3;
    QTimer* Timer1;
    QLabel* Label4;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QSpinBox* SpinEdit1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QLabel *Label10, *Label11, *Label12, *Label13, *Label14;
    QLabel *Label15, *Label16, *Label17, *Label18, *Label19;
    QLabel *Label20, *Label21, *Label22, *Label23, *Label24;
    QLabel *Label25, *Label26, *Label27, *Label28, *Label29;
    QPushButton* Button3;
    QLabel* Label30;

    // The history lines, newest first, with their row numbers.
    static constexpr QLabel* TForm1::*kHistoryLines[] = {
        &TForm1::Label10, &TForm1::Label11, &TForm1::Label12, &TForm1::Label13, &TForm1::Label14,
        &TForm1::Label15, &TForm1::Label16, &TForm1::Label17, &TForm1::Label18, &TForm1::Label19};
    static constexpr QLabel* TForm1::*kRowNumbers[] = {
        &TForm1::Label20, &TForm1::Label21, &TForm1::Label22, &TForm1::Label23, &TForm1::Label24,
        &TForm1::Label25, &TForm1::Label26, &TForm1::Label27, &TForm1::Label28, &TForm1::Label29};

    // Every component, in the design's order.
    std::vector<QObject*> components_;
    RandomSource random_;
    FramePacer* pacer_;
    PickCopy* copy_;
    bool iconInEverySize_ = false;
    SlotReport* slotReport_;
    PickAnnouncer* announcer_;
};

} // namespace yomisuke
