#pragma once

#include <string>

namespace engine::desktop {

/// A linked OpenGL shader program built from vertex and fragment source.
class GlProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the driver's log on failure.
  GlProgram(const char* vertex_source, const char* fragment_source);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Makes the program current.
  void use() const;
  /// The location of a uniform (-1 when the driver optimised it away).
  int uniform(const char* name) const;
  /// The program's GL name.
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

}  // namespace engine::desktop
