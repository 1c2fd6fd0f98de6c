#include "main_window.h"

#include "access/pick_announcer.h"
#include "access/slot_report.h"
#include "desktop/identity.h"
#include "desktop/platform.h"
#include "draw/board.h"
#include "draw/final_pick.h"
#include "draw/tick.h"
#include "history/history.h"
#include "history/reset.h"
#include "label_text.h"
#include "paint/fonts.h"
#include "paint/frame_pacer.h"
#include "paint/label_paint.h"
#include "paint/slot_label.h"
#include "pick_copy.h"
#include "return_key.h"
#include "spin_edit.h"

#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <exception>
#include <utility>

namespace yomisuke {
namespace {

// As designed, "Ver.1.04" included: a title, not the version number.
const QString kWindowTitle = QStringLiteral("ヨミスケVer.1.04");
constexpr QSize kClientSize{242, 297};

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The icon in the sizes we ship: every one, so it is sharp on any taskbar and
// at any scale, or only the everyday 32 pixels. Read as PNG outright: guessing
// the format would first load every image-format plugin installed.
QIcon shippedIcon(bool everySize) {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    const QString files = everySize ? QStringLiteral("*.png") : QStringLiteral("*-32.png");
    for (const QString& file : folder.entryList({files})) {
        QImageReader reader(folder.filePath(file), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const QString& name, QRect geometry, const QString& text = {}) {
    auto* label = named(new Label(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// A label of fixed size: a new text never changes its size, so setting one
// does not ask the window to lay out again (a posted event per tick while
// the slots spin).
template <typename Label = QLabel>
Label* makeFixedLabel(QWidget* parent, const QString& name, QRect geometry) {
    auto* label = makeLabel<Label>(parent, name, geometry);
    label->setFixedSize(geometry.size());
    return label;
}

QLabel* makeSlot(QWidget* parent, const QString& name, QRect geometry, const QString& place) {
    auto* label = makeFixedLabel<SlotLabel>(parent, name, geometry);
    label->setAccessibleName(place);
    label->setFont(monospaceBoldFont(48));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    paintBlackOnWhite(label);
    return label;
}

// Labels that are not of a fixed size take the size of their text
// (adjustSize), so no substitute font can clip them. The separators' signs
// (→, －, the ideographic space) are all one full width, so a later sign
// still fits.
QLabel* makeSeparator(QWidget* parent, const QString& name, QRect geometry, std::string_view text) {
    auto* label = makeLabel(parent, name, geometry,
                            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    label->setFont(monospaceBoldFont(32));
    paintBlackWhereReadable(label, parent);
    label->adjustSize();
    return label;
}

QLabel* makeLastDraw(QWidget* parent, const QString& name, QRect geometry, const QString& place) {
    auto* label = makeLabel(parent, name, geometry, QStringLiteral("0"));
    label->setVisible(false);
    // Qt reports each new text of a label without a name of its own as a new
    // name, an accessibility event built on every tick for these.
    label->setAccessibleName(place);
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, QRect geometry,
                        const QString& caption) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    pressOnReturn(button);
    button->setGeometry(geometry);
    return button;
}

QRadioButton* makeRadio(QGroupBox* group, const QString& name, QRect geometry,
                        const QString& caption, bool checked = false) {
    auto* radio = named(new QRadioButton(caption, group), name);
    radio->setGeometry(geometry);
    radio->setChecked(checked);
    // As on the desktop the window was designed for, Tab enters an option group
    // at its checked button; the arrow keys move within the group.
    const auto tabStopWhenChecked = [radio](bool on) {
        radio->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    };
    tabStopWhenChecked(checked);
    QObject::connect(radio, &QAbstractButton::toggled, radio, tabStopWhenChecked);
    return radio;
}

QGroupBox* makeGroup(QWidget* parent, const QString& name, QRect geometry, const QString& caption) {
    auto* group = named(new QGroupBox(caption, parent), name);
    group->setGeometry(geometry);
    return group;
}

} // namespace

TForm1::TForm1(TimeOfDayClock clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      random_(std::move(clock)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kWindowTitle);
    // X11 shows this name for the minimized window and on taskbars that use it.
    setWindowIconText(kApplicationTitle);
    setWindowIcon(shippedIcon(false));
    setFont(proportionalFont(12));
    setFixedSize(kClientSize);
    adaptToWaylandTitleBar(*this);

    createControls();
    slotReport_ = new SlotReport(this, {Label1, Label2, Label3});
    announcer_ = new PickAnnouncer(this);
    const auto slots = slotLabels();
    std::vector<QLabel*> lines;
    for (QLabel* TForm1::*line : kHistoryLines)
        lines.push_back(this->*line);
    copy_ = new PickCopy(this, Timer1, {slots.begin(), slots.end()}, std::move(lines));
    arrangeTabOrder();
    connectHandlers();
    pacer_ = new FramePacer(this, Timer1);
    FormCreate();
}

void TForm1::createControls() {
    Label1 = makeSlot(this, QStringLiteral("Label1"), {8, 8, 51, 48}, QStringLiteral("1着"));
    Label2 = makeSlot(this, QStringLiteral("Label2"), {96, 8, 51, 48}, QStringLiteral("2着"));
    Label3 = makeSlot(this, QStringLiteral("Label3"), {184, 8, 49, 48}, QStringLiteral("3着"));

    Label4 =
        makeLastDraw(this, QStringLiteral("Label4"), {32, 24, 6, 12}, QStringLiteral("前回の1着"));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5 =
        makeLastDraw(this, QStringLiteral("Label5"), {118, 24, 6, 12}, QStringLiteral("前回の2着"));
    Label6 =
        makeLastDraw(this, QStringLiteral("Label6"), {208, 24, 6, 12}, QStringLiteral("前回の3着"));

    Label7 = makeSeparator(this, QStringLiteral("Label7"), {64, 16, 33, 33}, kArrow);
    Label8 = makeSeparator(this, QStringLiteral("Label8"), {152, 16, 33, 33}, kIdeographicSpace);

    Button1 = makeButton(this, QStringLiteral("Button1"), {8, 64, 65, 25}, QStringLiteral("START"));
    Button2 = makeButton(this, QStringLiteral("Button2"), {88, 64, 65, 25}, QStringLiteral("STOP"));
    Button3 =
        makeButton(this, QStringLiteral("Button3"), {168, 64, 65, 25}, QStringLiteral("RESET"));

    GroupBox1 =
        makeGroup(this, QStringLiteral("GroupBox1"), {8, 96, 65, 57}, QStringLiteral("ゾロ目"));
    RadioButton1 = makeRadio(GroupBox1, QStringLiteral("RadioButton1"), {8, 16, 49, 17},
                             QStringLiteral("あり"));
    RadioButton2 = makeRadio(GroupBox1, QStringLiteral("RadioButton2"), {8, 32, 41, 17},
                             QStringLiteral("なし"), true);

    GroupBox2 =
        makeGroup(this, QStringLiteral("GroupBox2"), {80, 96, 153, 57}, QStringLiteral("式別"));
    RadioButton3 = makeRadio(GroupBox2, QStringLiteral("RadioButton3"), {8, 16, 73, 17},
                             QStringLiteral("２連単式"), true);
    RadioButton4 = makeRadio(GroupBox2, QStringLiteral("RadioButton4"), {8, 32, 73, 17},
                             QStringLiteral("２連複式"));
    RadioButton5 = makeRadio(GroupBox2, QStringLiteral("RadioButton5"), {80, 16, 65, 17},
                             QStringLiteral("３連単式"));
    RadioButton6 = makeRadio(GroupBox2, QStringLiteral("RadioButton6"), {80, 32, 65, 17},
                             QStringLiteral("３連複式"));

    Label9 = makeLabel(this, QStringLiteral("Label9"), {48, 164, 68, 12},
                       QStringLiteral("最大値(3-99)"));
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->adjustSize();
    SpinEdit1 = named(new SpinEdit(this), QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(128, 160, 65, 21);
    // The handlers read only values in range: the field reads any text as a
    // number from 3 to 99, and shows that number once it loses the focus.
    SpinEdit1->setRange(3, 99);
    SpinEdit1->setValue(18);
    SpinEdit1->setAccessibleName(Label9->text());
    Label9->setBuddy(SpinEdit1);

    Label30 = makeLabel(this, QStringLiteral("Label30"), {8, 188, 84, 12},
                        QStringLiteral("過去10回の出目"));
    Label30->adjustSize();

    for (int row = 0; row < static_cast<int>(std::size(kHistoryLines)); ++row) {
        const bool leftColumn = row < 5;
        const int top = 208 + 16 * (row % 5);
        QLabel* line = makeFixedLabel(this, QStringLiteral("Label%1").arg(10 + row),
                                      {leftColumn ? 16 : 136, top, 97, 12});
        paintBlackOnWhite(line);
        // A little room between the white box's edge and the text, so the
        // row number beside it never reads as part of the pick.
        line->setIndent(2);
        line->setAccessibleDescription(QStringLiteral("過去10回の出目 %1").arg(row + 1));
        this->*kHistoryLines[row] = line;

        const bool twoDigits = row == 9;
        const QRect numberBox = leftColumn  ? QRect{6, top, 6, 12}
                                : twoDigits ? QRect{122, top, 12, 12}
                                            : QRect{126, top, 6, 12};
        QLabel* number = makeLabel(this, QStringLiteral("Label%1").arg(20 + row), numberBox,
                                   QString::number(row + 1));
        number->adjustSize();
        this->*kRowNumbers[row] = number;
    }

    // "10" is wider in the substitute font than its designed box and would
    // reach its line: it ends where the one-digit numbers above it end.
    Label29->move(Label28->geometry().right() + 1 - Label29->width(), Label29->y());

    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::arrangeTabOrder() {
    QWidget* const chain[] = {Button1,      Button2,      RadioButton1, RadioButton2, RadioButton3,
                              RadioButton4, RadioButton5, RadioButton6, SpinEdit1,    Button3};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void TForm1::connectHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::FormCreate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !programPlacesWindows())
        return;
    // The outer size includes the frame the window manager announces; without
    // one it is the client size. Integer division truncates toward zero, so a
    // window larger than the screen gets a negative offset.
    const QRect area = screen->geometry();
    const QSize outer = size().grownBy(announcedFrame(*this));
    const int top = (area.height() - outer.height()) / 2;
    const int left = (area.width() - outer.width()) / 2;
    move(area.left() + left, area.top() + top);
}

void TForm1::paintEvent(QPaintEvent* event) {
    // The first picture need not wait for the icon's larger sizes (some 5 ms
    // to decode): the window takes them once it has been painted.
    if (!iconInEverySize_) {
        iconInEverySize_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(shippedIcon(true)); });
    }
    QWidget::paintEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        paintBlackWhereReadable(Label7, this);
        paintBlackWhereReadable(Label8, this);
    }
    QWidget::changeEvent(event);
}

void TForm1::Button1Click() {
    // Starting a running timer would restart its interval: a second START changes nothing.
    if (Timer1->isActive())
        return;
    setSpinning(true);
    labelsChanged();
}

void TForm1::Timer1Timer() {
    updateBoard([this](Board& board) { tick(board, random_); });
}

void TForm1::Button2Click() {
    updateBoard([this](Board& board) { finalPick(board, random_); });
    // The pick shows even if what follows fails: with the timer stopped, no
    // tick would let a held frame through.
    const auto showNow = qScopeGuard([this] { labelsChanged(); });
    setSpinning(false);

    const History before = readHistory();
    History history = before;
    pushHistory(history, readBoard());
    writeHistory(before, history);
    announcer_->announce(Label10->text());
}

void TForm1::Button3Click() {
    const History before = readHistory();
    History history = before;
    updateBoard([&history](Board& board) { reset(board, history); });
    writeHistory(before, history);
    labelsChanged();
    announcer_->hide(); // its pick has left the history
}

void TForm1::setSpinning(bool spinning) {
    // Assistive technology hears the pick, not the spin.
    if (spinning) {
        slotReport_->spinStarted();
        Timer1->start();
    } else {
        Timer1->stop();
        slotReport_->spinStopped();
    }
}

void TForm1::labelsChanged() {
    // A label that took a new text loses its selection, and a spinning slot
    // cannot be selected; what changed shows now, not at the next frame.
    copy_->labelsChanged();
    pacer_->flush();
}

// Runs one step of the engine on the window's state. What the step had written
// before an exception stays written, as the error box reports it. (Not a scope
// guard: its destructor may not throw, and a label that failed to take its
// text would end the program instead of showing the error box.)
template <typename Step> void TForm1::updateBoard(Step step) {
    const Board before = readBoard();
    Board board = before;
    std::exception_ptr failure;
    try {
        step(board);
    } catch (...) {
        failure = std::current_exception();
    }
    writeBoard(before, board);
    if (failure)
        std::rethrow_exception(failure);
}

std::array<QLabel*, 3> TForm1::slotLabels() const {
    return {Label1, Label2, Label3};
}

std::array<QLabel*, 3> TForm1::lastDrawLabels() const {
    return {Label4, Label5, Label6};
}

Board TForm1::readBoard() const {
    Board board;
    for (std::size_t i = 0; i < 3; ++i) {
        board.slots[i] = labelText(slotLabels()[i]);
        board.lastDraws[i] = labelText(lastDrawLabels()[i]);
    }
    board.separator1 = labelText(Label7);
    board.separator2 = labelText(Label8);
    board.repeatsAllowed = !RadioButton2->isChecked();
    // The first checked button of 式別 decides, tested from ２連単式 to ３連複式.
    for (const auto& [button, kind] : kKindButtons) {
        if ((this->*button)->isChecked()) {
            board.kind = kind;
            break;
        }
    }
    board.maximum = SpinEdit1->value();
    return board;
}

void TForm1::writeBoard(const Board& before, const Board& after) {
    if (before.repeatsAllowed != after.repeatsAllowed)
        (after.repeatsAllowed ? RadioButton1 : RadioButton2)->setChecked(true);
    if (before.kind != after.kind) {
        for (const auto& [button, kind] : kKindButtons)
            if (kind == after.kind)
                (this->*button)->setChecked(true);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        updateLabel(slotLabels()[i], before.slots[i], after.slots[i]);
        updateLabel(lastDrawLabels()[i], before.lastDraws[i], after.lastDraws[i]);
    }
    updateLabel(Label7, before.separator1, after.separator1);
    updateLabel(Label8, before.separator2, after.separator2);
}

History TForm1::readHistory() const {
    History history;
    for (std::size_t row = 0; row < std::size(kHistoryLines); ++row)
        history.lines[row] = labelText(this->*kHistoryLines[row]);
    return history;
}

void TForm1::writeHistory(const History& before, const History& after) {
    for (std::size_t row = 0; row < std::size(kHistoryLines); ++row) {
        QLabel* line = this->*kHistoryLines[row];
        if (before.lines[row] != after.lines[row]) {
            updateLabel(line, before.lines[row], after.lines[row]);
            condenseToFit(line);
        }
    }
}

} // namespace yomisuke
