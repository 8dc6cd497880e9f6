// Leak check of the QML test programs. Qt's Quick pixmap and texture caches keep the
// pictures the interface loaded until the process ends; their blocks are reported with
// stacks that stop inside Qt's libraries (built without frame pointers). Only these
// programs carry this list, and they run no C++ of ours but the runner itself.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libQt6Gui.so\n"
           "leak:libQt6Quick.so\n"
           "leak:libqsvg.so\n";
}
#endif
