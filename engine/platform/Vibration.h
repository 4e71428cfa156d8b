#pragma once

namespace lf {

/// The device's vibration. On desktop builds it rumbles the first connected game controller
/// (windowed runs only; headless runs never touch devices), and every request is logged.
class Vibration {
public:
    /// Length of the device's default one-shot vibration, milliseconds.
    static constexpr int kDefaultMilliseconds = 400;

    /// Vibrates for `milliseconds` (clamped to 0..10000) at `strength` (0..1, default 1).
    static void Vibrate(int milliseconds, float strength = 1.0f);
    /// The device's default one-shot vibration (kDefaultMilliseconds at full strength).
    static void VibrateDefault();
};

}  // namespace lf
