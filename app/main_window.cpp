#include "main_window.h"

#include "access/pick_announcer.h"
#include "form/spoken_pick.h"
#include "access/slot_report.h"
#include "control_of.h"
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
    if (form::isOneOf(design.id, form::kHistoryLines))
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

// Each component is made on its parent, so a parent comes before what it
// holds; only a group box holds controls.
constexpr bool parentsAreEarlierGroupBoxes() {
    for (const form::Component& design : form::components())
        if (design.parent && (form::component(*design.parent).kind != form::Kind::GroupBox ||
                              form::indexOf(*design.parent) >= form::indexOf(design.id)))
            return false;
    return true;
}
static_assert(parentsAreEarlierGroupBoxes());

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
    const auto labelOf = [this](form::LabelId id) { return label(id); };
    slotReport_ = new SlotReport(this, labelOf);
    announcer_ = new PickAnnouncer(this);
    copy_ = new PickCopy(this, timer(), labelOf);
    arrangeTabOrder();
    connectHandlers();
    pacer_ = new FramePacer(this, timer());
    FormCreate();
}

// Every component from the form's design, each on its parent: the window or
// its group box.
void TForm1::createControls() {
    for (const form::Component& design : form::components()) {
        QWidget* parent = this;
        if (design.parent)
            parent = groupBox(*form::as<form::Kind::GroupBox>(*design.parent));
        QObject*& made = components_[form::indexOf(design.id)];
        switch (design.kind) {
        case form::Kind::Label:
            made = makeLabel(design, parent, this);
            break;
        case form::Kind::PushButton:
            made = makeButton(design, parent);
            break;
        case form::Kind::GroupBox:
            made = designed(new QGroupBox(designText(design.caption), parent), design);
            break;
        case form::Kind::RadioButton:
            made = makeRadio(design, parent);
            break;
        case form::Kind::SpinField:
            made = makeSpinField(design, parent);
            break;
        case form::Kind::Timer:
            made = makeTimer(design, this);
            break;
        }
    }

    // A field is named by the label that is its caption: Qt tells assistive
    // technology that the buddy is labelled by it. (The caption has no &, so
    // no Alt key.)
    for (const form::Component& design : form::components())
        if (design.captionOf)
            label(*form::as<form::Kind::Label>(design.id))->setBuddy(widget(*design.captionOf));
    // "10" is wider in the substitute font than its designed box and would
    // reach its line: it ends where the one-digit numbers above it end.
    QLabel* ten = label(form::kRowNumbers.back());
    const QLabel* nine = label(form::kRowNumbers[form::kRowNumbers.size() - 2]);
    ten->move(nine->geometry().right() + 1 - ten->width(), ten->y());
    followReadingOrder(this);
}

void TForm1::arrangeTabOrder() {
    for (std::size_t i = 0; i + 1 < form::kTabOrder.size(); ++i)
        QWidget::setTabOrder(widget(form::kTabOrder[i]), widget(form::kTabOrder[i + 1]));
}

void TForm1::connectHandlers() {
    connect(button(form::kStartButton), &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(button(form::kStopButton), &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(button(form::kResetButton), &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(timer(), &QTimer::timeout, this, &TForm1::Timer1Timer);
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
        for (const form::Component& design : form::components())
            if (design.colours == form::Colours::Black)
                paintBlackWhereReadable(label(*form::as<form::Kind::Label>(design.id)), this);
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
        timer()->start();
    } else {
        timer()->stop();
        slotReport_->spinStopped();
    }
}

void TForm1::labelsChanged() {
    // A label that took a new text loses its selection, and a spinning slot
    // cannot be selected; what changed shows now, not at the next frame.
    copy_->labelsChanged();
    pacer_->flush();
}

// The cast needs no check: createControls made each component as the class of
// its kind, and an id of kind K is only ever one of a K's (form::Of). Debug
// builds check it all the same.
template <form::Kind K> auto* TForm1::control(form::Of<K> id) const {
    using Made = typename ControlOf<K>::type;
    QObject* component = components_[form::indexOf(id)];
    Q_ASSERT(qobject_cast<Made*>(component) == component);
    return static_cast<Made*>(component);
}

QLabel* TForm1::label(form::LabelId id) const {
    return control(id);
}

QPushButton* TForm1::button(form::ButtonId id) const {
    return control(id);
}

QGroupBox* TForm1::groupBox(form::GroupBoxId id) const {
    return control(id);
}

QRadioButton* TForm1::radio(form::RadioId id) const {
    return control(id);
}

QSpinBox* TForm1::field(form::SpinFieldId id) const {
    return control(id);
}

QTimer* TForm1::timer() const {
    return control(form::kTimer);
}

QWidget* TForm1::widget(form::Id id) const {
    // Checked: an untyped id may name the timer, the one component that is no widget.
    auto* shown = qobject_cast<QWidget*>(components_[form::indexOf(id)]);
    Q_ASSERT(shown);
    return shown;
}

std::string TForm1::text(form::LabelId id) const {
    return labelText(label(id));
}

void TForm1::setText(form::LabelId id, const std::string& text) {
    QLabel* shown = label(id);
    shown->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (form::isOneOf(id, form::kHistoryLines))
        condenseToFit(shown);
}

bool TForm1::checked(form::RadioId option) const {
    return radio(option)->isChecked();
}

void TForm1::check(form::RadioId option) {
    radio(option)->setChecked(true);
}

std::int32_t TForm1::maximum() const {
    return field(form::kMaximumField)->value();
}

bool TForm1::spinning() const {
    return timer()->isActive();
}

void TForm1::pickLanded() {
    // Spoken as a voice should read it; the line shows the pick as it is.
    const QLabel* newest = label(form::kHistoryLines.front());
    announcer_->announce(QString::fromStdString(form::spokenPick(newest->text().toStdString())));
}

void TForm1::historyCleared() {
    announcer_->hide(); // its pick has left the history
}

} // namespace yomisuke
