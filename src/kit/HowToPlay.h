#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/ModalLayer.h"

// The one-screen "how to play" a game shows the first time it is entered: a title, a few lines of
// rules and, on a device with keys, the game's keys. A tap anywhere or any key closes it; the key
// does nothing else meanwhile.
class HowToPlay : public ModalLayer {
 public:
  static constexpr const char* kName = "HowToPlay";
  static constexpr int kZOrder = 90;

  struct Page {
    std::string title;
    std::vector<std::string> lines;
    std::string keys;  // shown only where the device has keys
  };

  // Shows PAGE over SCREEN the first time GAME asks (FirstPlay); ON_CLOSED runs once it has gone.
  // The page shown, or null when GAME has shown it before.
  static HowToPlay* showFirstTime(gh::Node* screen, const std::string& game, const Page& page,
                                  std::function<void()> onClosed = {});

 protected:
  void onClosed() override;

 private:
  bool init(const Page& page);
  // TEXT wrapped under TOP; the bottom of what it took.
  float addText(const std::string& text, float top, float size, gh::Color4B color);
  void listenForKeys();

  std::function<void()> onClosed_;
};
