// The natives of the activity's accessibility helper, static methods of
// org.storybook.engine.BookRenderer: the screen reader's tree of the running scene, a press of one
// of its buttons, the line to announce, and the platform's wish for less motion. All of them may
// come from any thread: the tree is read from what the rendering thread kept after its latest
// frame, and what acts on the book is queued for the rendering thread (book_thread.h).
#include <jni.h>

#include <string>

#include "book_thread.h"
#include "common/book_entry.h"
#include "common/reader_mirror.h"
#include "jni_env.h"
#include "reader_tree.h"

extern "C" {

JNIEXPORT jstring JNICALL Java_org_storybook_engine_BookRenderer_nativeReaderTree(JNIEnv* env, jclass /*cls*/) {
    return jni::javaString(env, jni::readerTree().tree());
}

JNIEXPORT jint JNICALL Java_org_storybook_engine_BookRenderer_nativeReaderRevision(JNIEnv* /*env*/, jclass /*cls*/) {
    return jint(jni::readerTree().revision());
}

JNIEXPORT jstring JNICALL Java_org_storybook_engine_BookRenderer_nativeReaderAnnouncement(JNIEnv* env, jclass /*cls*/) {
    const std::string say = jni::readerTree().takeAnnouncement();
    return say.empty() ? nullptr : jni::javaString(env, say);
}

JNIEXPORT jboolean JNICALL Java_org_storybook_engine_BookRenderer_nativeReaderPress(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                    jint id) {
    // The id names a button of the tree the reader was given; the press finds that button in the
    // scene as it is when the rendering thread takes it, and does nothing when it has gone.
    std::string field = jni::readerTree().buttonField(int(id));
    if (field.empty()) return JNI_FALSE;
    const bool queued = jni::bookThread().runOrQueue([field = std::move(field)] {
        if (!book::ended()) book::pressReaderButton(field);
    });
    return queued ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeSetReducedMotion(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                     jboolean reduce) {
    // For this session only: the grown-ups' own switch in the store is left as it is.
    const bool on = reduce != JNI_FALSE;
    jni::bookThread().runOrQueue([on] { book::setReducedMotionPreferred(on); });
}

}  // extern "C"
