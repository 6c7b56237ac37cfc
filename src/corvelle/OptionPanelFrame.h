// The encoder option panel Frame2 of the Encode tab: the option controls bound to their model.
#pragma once

#include <QFrame>

#include <array>
#include <functional>
#include <string>

#include "encoders/OptionPanelModel.h"

class QComboBox;
class QGroupBox;

namespace corvelle {

// Holds the option controls of all four encoders at their places, each named as the model
// names it ("Check1", "Combo11", "Frame3" ...). A user's choice goes to the model, whose
// handlers derive the fragments; every change of the model, by a user or by code (the settings
// restore, the chooser), is mirrored back into the widgets without running a handler again.
class OptionPanelFrame : public QFrame {
  Q_OBJECT

 public:
  // Places itself at 120,2400, 5655 × 1575 twips on its parent. Takes over the model's
  // onChanged (a handler set before is still called, first) until the panel is destroyed.
  explicit OptionPanelFrame(OptionPanelModel& model, QWidget* parent = nullptr);
  ~OptionPanelFrame() override;

  OptionPanelModel& model() const { return model_; }

  // Arranges the panel for the model's EncoderName, as the start-up does it: the model's list
  // work (Combo1 refilled, no selection) and the visibility, places and captions of the
  // controls. The chooser need not call it: a change of EncoderName re-arranges the panel.
  void Arrange();

  // The widget of a control with a state of its own.
  QWidget* control(PanelControl control) const;

 signals:
  // The model changed (a field, a state, EncoderName); the main window's Text1 follows it.
  void modelChanged();

 private:
  QGroupBox* AddFrame(const char* name, const QString& caption, QWidget* parent, int left,
                      int top, int width, int height);
  QComboBox* AddList(PanelControl control, QWidget* parent, int left, int top, int width);
  template <typename Button>
  Button* AddButton(PanelControl control, const QString& caption, QWidget* parent, int left,
                    int top, int width, int height);

  void ButtonClick(PanelControl control, bool checked);
  void ListClick(PanelControl control, int position);
  void ModelChanged();
  void MirrorModel();
  void LayOut(EncoderKind kind);

  OptionPanelModel& model_;
  std::function<void()> previousOnChanged_;
  std::array<QWidget*, static_cast<std::size_t>(PanelControl::Combo11) + 1> controls_{};
  std::string laidOutFor_;
};

}  // namespace corvelle
