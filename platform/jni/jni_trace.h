// The book's trace from inside the JNI library, for the tests that load it into a VM: when the
// environment variable STORYBOOK_TRACE names a file, every trace event is written there as one
// JSON line, flushed as it is written. On a device the variable is never set and the book keeps
// no trace.
#pragma once

namespace jni {

// Called once, from the load hook. Without the variable, or when the file cannot be opened (a
// warning in the log), the director keeps no sink.
void installTraceFromEnvironment();

}  // namespace jni
