/*
 * Finds the lock through the service lookup of the current runtime.
 */
#include "platform/input/CursorLock.h"

CursorLock& CursorLock::Current() { return Runtime::Current().Service<CursorLock>(); }
