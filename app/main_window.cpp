#include "main_window.h"

#include "access/pick_announcer.h"
#include "form/spoken_pick.h"
#include "access/slot_report.h"
#include "desktop/identity.h"
#include "desktop/platform.h"
#include "form/form_design.h"
#include "label_text.h"
#include "paint/fonts.h"
#include "paint/frame_pacer.h"
#include "paint/label_paint.h"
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
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace yomisuke {
namespace {

// The icon's pictures in the sizes we ship, smallest first: every one, so it
// is sharp on any taskbar and at any scale, or only the everyday 32 pixels.
// Read as PNG outright: guessing the format would first load every
// image-format plugin installed.
QList<QImage> shippedPictures(bool everySize) {
    QList<QImage> pictures;
    const QDir folder(QStringLiteral(":/icons"));
    const QString files = everySize ? QStringLiteral("*.png") : QStringLiteral("*-32.png");
    for (const QString& file : folder.entryList({files})) {
        QImageReader reader(folder.filePath(file), "png");
        reader.setAutoDetectImageFormat(false);
        pictures.push_back(reader.read());
    }
    std::ranges::sort(pictures, {}, &QImage::width);
    return pictures;
}

QIcon iconOf(const QList<QImage>& pictures) {
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

QRect designRect(const form::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

template <typename Widget> Widget* designed(Widget* widget, const form::Component& design) {
    widget->setObjectName(designText(design.name));
    widget->setGeometry(designRect(design.bounds));
    // Qt reports each new text of a label without a name of its own as a new
    // name: for the slots and the hidden draws, an event built on every tick.
    if (!design.accessibleName.empty())
        widget->setAccessibleName(designText(design.accessibleName));
    if (!design.accessibleDescription.empty())
        widget->setAccessibleDescription(designText(design.accessibleDescription));
    return widget;
}

QLabel* makeLabel(const form::Component& design, QWidget* parent, QWidget* window) {
    QLabel* label = designed(new QLabel(parent), design);
    label->setTextFormat(Qt::PlainText);
    label->setText(designText(design.caption));
    if (design.font != form::kWindowFont)
        label->setFont(designFont(design.font));
    if (design.align == form::Align::Centre)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    switch (design.colours) {
    case form::Colours::Window:
        break;
    case form::Colours::BlackOnWhite:
        paintBlackOnWhite(label);
        break;
    case form::Colours::Black:
        paintBlackWhereReadable(label, window);
        break;
    }
    if (form::isOneOf(design.name, form::kHistoryLines))
        label->setIndent(form::kLineTextIndent);
    // A label of fixed size never asks the window to lay out again when its
    // text changes (a posted event per tick while the slots spin). The others
    // take the size of their text, so no substitute font can clip them; the
    // separators' signs are all one full width, so a later sign still fits.
    if (design.size == form::Size::Designed)
        label->setFixedSize(label->size());
    else
        label->adjustSize();
    label->setVisible(design.visible);
    return label;
}

QPushButton* makeButton(const form::Component& design, QWidget* parent) {
    auto* button = designed(new QPushButton(designText(design.caption), parent), design);
    button->setAutoDefault(false);
    pressOnReturn(button);
    return button;
}

QRadioButton* makeRadio(const form::Component& design, QWidget* group) {
    auto* radio = designed(new QRadioButton(designText(design.caption), group), design);
    radio->setChecked(design.checked);
    // As on the desktop the window was designed for, Tab enters an option group
    // at its checked button; the arrow keys move within the group.
    const auto tabStopWhenChecked = [radio](bool on) {
        radio->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    };
    tabStopWhenChecked(design.checked);
    QObject::connect(radio, &QAbstractButton::toggled, radio, tabStopWhenChecked);
    return radio;
}

QSpinBox* makeSpinField(const form::Component& design, QWidget* parent) {
    auto* field = designed(new SpinEdit(parent), design);
    field->setRange(form::kMaximumRange.minimum, form::kMaximumRange.maximum);
    field->setValue(form::kMaximumRange.value);
    return field;
}

QTimer* makeTimer(const form::Component& design, QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(designText(design.name));
    timer->setInterval(form::kTimerIntervalMs);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// Assistive technology walks a window's children in the order they were made,
// and the form declares them in an order of its own (3着 after the buttons,
// RESET last): they are put in the order the window reads, line by line from
// the top and left to right on a line, a group box's buttons within it.
// Raising a child moves it to the end of that order; no two shown siblings
// overlap, so what is drawn over what stays as it was.
void followReadingOrder(QWidget* parent) {
    QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::ranges::stable_sort(children, {}, [](const QWidget* w) { return w->y(); });
    QList<QWidget*> ordered;
    for (qsizetype first = 0; first < children.size();) {
        // A line: every child that begins above the middle of its first one
        // (the design has stacked option buttons share a pixel row).
        const int middle = children[first]->geometry().center().y();
        qsizetype end = first + 1;
        while (end < children.size() && children[end]->y() < middle)
            ++end;
        QList<QWidget*> line = children.mid(first, end - first);
        std::ranges::stable_sort(line, {}, [](const QWidget* w) { return w->x(); });
        ordered += line;
        first = end;
    }
    for (QWidget* child : ordered) {
        child->raise();
        followReadingOrder(child);
    }
}

} // namespace

TForm1::TForm1(TimeOfDayClock clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      random_(std::move(clock)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(designText(form::kWindow.caption));
    // X11 shows this name for the minimized window and on taskbars that use it.
    setWindowIconText(kApplicationTitle);
    setWindowIcon(iconOf(shippedPictures(false)));
    setFont(designFont(form::kWindow.font));
    setFixedSize(form::kWindow.clientWidth, form::kWindow.clientHeight);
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

// Every component from the form's design, each on its parent: the window or
// its group box.
void TForm1::createControls() {
    for (const form::Component& design : form::components()) {
        QWidget* parent = design.parent.empty() ? this
                                                : findChild<QWidget*>(designText(design.parent),
                                                                      Qt::FindDirectChildrenOnly);
        switch (design.kind) {
        case form::Kind::Label:
            makeLabel(design, parent, this);
            break;
        case form::Kind::PushButton:
            makeButton(design, parent);
            break;
        case form::Kind::GroupBox:
            designed(new QGroupBox(designText(design.caption), parent), design);
            break;
        case form::Kind::RadioButton:
            makeRadio(design, parent);
            break;
        case form::Kind::SpinField:
            makeSpinField(design, parent);
            break;
        case form::Kind::Timer:
            makeTimer(design, this);
            break;
        }
    }
    findComponents();

    // The field is named by the label beside it: Qt tells assistive technology
    // that the buddy is labelled by it. (The caption has no &, so no Alt key.)
    Label9->setBuddy(SpinEdit1);
    // "10" is wider in the substitute font than its designed box and would
    // reach its line: it ends where the one-digit numbers above it end.
    Label29->move(Label28->geometry().right() + 1 - Label29->width(), Label29->y());
    followReadingOrder(this);
}

template <typename Component> void TForm1::find(Component*& member, std::string_view name) {
    member = findChild<Component*>(designText(name));
    Q_ASSERT(member);
}

void TForm1::findComponents() {
    find(Label1, "Label1");
    find(Label2, "Label2");
    find(Button1, "Button1");
    find(Button2, "Button2");
    find(Label3, "Label3");
    find(Timer1, "Timer1");
    find(Label4, "Label4");
    find(GroupBox1, "GroupBox1");
    find(RadioButton1, "RadioButton1");
    find(RadioButton2, "RadioButton2");
    find(GroupBox2, "GroupBox2");
    find(RadioButton3, "RadioButton3");
    find(RadioButton4, "RadioButton4");
    find(SpinEdit1, "SpinEdit1");
    find(Label5, "Label5");
    find(Label6, "Label6");
    find(Label7, "Label7");
    find(Label8, "Label8");
    find(Label9, "Label9");
    find(RadioButton5, "RadioButton5");
    find(RadioButton6, "RadioButton6");
    for (std::size_t row = 0; row < form::kHistoryLines.size(); ++row) {
        find(this->*kHistoryLines[row], form::kHistoryLines[row]);
        find(this->*kRowNumbers[row], form::kRowNumbers[row]);
    }
    find(Button3, "Button3");
    find(Label30, "Label30");
    for (const form::Component& design : form::components()) {
        QObject* component = findChild<QObject*>(designText(design.name));
        Q_ASSERT(component);
        components_.push_back(component);
    }
}

void TForm1::arrangeTabOrder() {
    const auto chain = form::tabOrder();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(findChild<QWidget*>(designText(chain[i])),
                             findChild<QWidget*>(designText(chain[i + 1])));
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
    // one it is the client size.
    const QRect area = screen->geometry();
    const QSize outer = size().grownBy(announcedFrame(*this));
    const int top = form::centredOffset(area.height(), outer.height());
    const int left = form::centredOffset(area.width(), outer.width());
    move(area.left() + left, area.top() + top);
}

void TForm1::paintEvent(QPaintEvent* event) {
    // The first picture need not wait for the icon's larger sizes (some 5 ms
    // to decode): the window takes them once it has been painted.
    if (!iconInEverySize_) {
        iconInEverySize_ = true;
        QTimer::singleShot(0, this, [this] {
            const QList<QImage> pictures = shippedPictures(true);
            setWindowIcon(iconOf(pictures));
            announceIcon(*this, pictures);
        });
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
    form::start(*this);
}

void TForm1::Timer1Timer() {
    form::spinTick(*this, random_);
}

void TForm1::Button2Click() {
    form::stop(*this, random_);
}

void TForm1::Button3Click() {
    form::resetForm(*this);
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

std::array<QLabel*, 3> TForm1::slotLabels() const {
    return {Label1, Label2, Label3};
}

template <typename Component> Component* TForm1::byName(std::string_view name) const {
    const auto index = static_cast<std::size_t>(&form::component(name) - form::components().data());
    return static_cast<Component*>(components_[index]);
}

std::string TForm1::text(std::string_view label) const {
    return labelText(byName<QLabel>(label));
}

void TForm1::setText(std::string_view label, const std::string& text) {
    QLabel* shown = byName<QLabel>(label);
    shown->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (form::isOneOf(label, form::kHistoryLines))
        condenseToFit(shown);
}

bool TForm1::checked(std::string_view option) const {
    return byName<QRadioButton>(option)->isChecked();
}

void TForm1::check(std::string_view option) {
    byName<QRadioButton>(option)->setChecked(true);
}

std::int32_t TForm1::maximum() const {
    return SpinEdit1->value();
}

bool TForm1::spinning() const {
    return Timer1->isActive();
}

void TForm1::pickLanded() {
    // Spoken as a voice should read it; the line shows the pick as it is.
    announcer_->announce(QString::fromStdString(form::spokenPick(Label10->text().toStdString())));
}

void TForm1::historyCleared() {
    announcer_->hide(); // its pick has left the history
}

} // namespace yomisuke
