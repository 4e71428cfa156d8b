#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lf {

/// One rung of the HD art set's quality ladder: what the renderer spends on a frame.
struct QualityStep {
    /// Samples of the multisampled view (4, 2, or 0 for none).
    int msaaSamples = 4;
    /// Side of the shadow map in texels.
    int shadowMapSize = 1024;
    /// The 3D view's size as a fraction of the window's, upscaled with linear filtering before
    /// the UI is drawn at full resolution (1 = window resolution).
    float renderScale = 1.0f;
    /// Short name for logs and the frame statistics ("high", "msaa2", ...).
    const char* name = "high";
};

/// The HD quality ladder, from the most expensive step (0, the look the HD set was made for) to
/// the cheapest: 4x MSAA, 2x, none; a 512 shadow map; then a 0.75 and a 0.5 render scale. The
/// pixel set draws the same at every step (its 3D view is already a sixth of the window).
class RenderQuality {
public:
    /// Number of steps on the ladder.
    static int StepCount();
    /// Step `index` (clamped to the ladder).
    static const QualityStep& Step(int index);

    /// The fixed steps `--quality low|medium|high` choose (high 0, medium the first step without
    /// MSAA, low the last step); nothing for another name ("auto" adapts instead).
    static std::optional<int> PresetStep(std::string_view preset);

    /// The step the renderer draws HD frames with (default 0).
    static int current();
    static void current(int index);
    /// Back to step 0.
    static void Reset();
};

}  // namespace lf
