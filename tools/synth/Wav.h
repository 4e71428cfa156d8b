#pragma once

#include <filesystem>
#include <vector>

/// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file at SampleRate. Throws std::runtime_error
/// when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples);
