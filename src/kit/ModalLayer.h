#pragma once
#include <string>

#include "platform/Layer.h"
#include "platform/LayerColor.h"

// The base of every dialog: a dim full-screen layer that swallows every touch below it and takes the
// back key itself (it never reaches the screen under the dialog). The dialog's own widgets are its
// children, drawn above the dim, so they still get their touches.
//
// A subclass builds its content in init() after calling initModal(), names the node that pops in
// with setPanel() (its layout root, say), and opens with showOn(parent, z). The back key calls
// onBackKey(), which closes the dialog unless the subclass does what its cancel button does.
class ModalLayer : public gh::Layer {
 public:
  static constexpr gh::Color4B kDefaultDim{0, 0, 0, 160};
  static constexpr float kEntranceSeconds = 0.2f;
  static constexpr float kExitSeconds = 0.15f;

  // A plain modal layer with no content (a blocker, or a dialog built by hand).
  static gh::Ptr<ModalLayer> create(gh::Color4B dim = kDefaultDim);

  // Adds the dialog to PARENT at local z-order Z and runs the entrance: the dim fades in and the
  // panel grows from 80 % with a slight overshoot.
  void showOn(gh::Node* parent, int z);
  // Runs the exit (the panel shrinks, the dim fades out), then removes the dialog. Touches stay
  // swallowed and the back key stays taken until it is gone; a second close does nothing.
  void close();
  bool isClosing() const { return closing_; }
  // From now on the back key is taken and does nothing: an outcome stays until one of its buttons
  // is pressed.
  void holdBackKey() { holdsBackKey_ = true; }

  gh::LayerColor* dim() const { return dim_; }

 protected:
  bool initModal(gh::Color4B dim = kDefaultDim);
  // initModal, then names the dialog, loads LAYOUT, adds it and makes its node PANEL pop in. The
  // layout's root, or null (with the loader's log line) when the layout cannot be loaded.
  gh::Node* initWithLayout(const std::string& name, const std::string& layout, const std::string& panel,
                           gh::Color4B dim = kDefaultDim);
  void setPanel(gh::Node* panel) { panel_ = panel; }
  virtual void onBackKey() { close(); }
  // Called once the exit has run, just before the dialog leaves its parent.
  virtual void onClosed() {}

 private:
  void listenForTouches();
  void listenForBackKey();

  gh::LayerColor* dim_ = nullptr;
  gh::Node* panel_ = nullptr;
  uint8_t dimOpacity_ = 0;
  bool closing_ = false;
  bool holdsBackKey_ = false;
};
