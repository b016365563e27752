// The trace of a run: what each presented frame was.
#include "tools/capture/capture.h"

std::string traceLine(int frame, double time, int scene, float beatPulse) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %.6f %d %.6f\n", frame, time, scene,
                  static_cast<double>(beatPulse));
    return line;
}
