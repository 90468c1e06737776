// Loaded into the program with LD_PRELOAD, refuses every new thread as the
// system does when a process or memory limit is reached, so that tests can
// watch the program start without one.

#include <pthread.h>

#include <cerrno>

extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
  return EAGAIN;
}
