#pragma once

#include "form/form_design.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace yomisuke {

// The Qt class each kind of component is made as by TForm1::createControls.
template <form::Kind K> struct ControlOf;
template <> struct ControlOf<form::Kind::Label> { using type = QLabel; };
template <> struct ControlOf<form::Kind::PushButton> { using type = QPushButton; };
template <> struct ControlOf<form::Kind::GroupBox> { using type = QGroupBox; };
template <> struct ControlOf<form::Kind::RadioButton> { using type = QRadioButton; };
template <> struct ControlOf<form::Kind::SpinField> { using type = QSpinBox; };
template <> struct ControlOf<form::Kind::Timer> { using type = QTimer; };

} // namespace yomisuke
