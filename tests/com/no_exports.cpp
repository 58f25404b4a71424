// A library without the server exports, which the loader must refuse.
extern "C" __attribute__((visibility("default"))) int DllGetClassObject() { return 0; }
