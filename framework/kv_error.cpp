/*
 * Fills in the shared constructor and the Report calls of the error objects. Report ends in a
 * message box: the file, bitmap and DirectSound classes turn their stored code into a fixed text
 * through TextOf and pass it to the base Report, ignoring the text their caller gave.
 */
#include "kv_error.h"

kvCError::kvCError(int code, const char* caption) : code_(code) {
  // With no caption stored, GetCaption gives MessageBoxA a null title, which makes it show its
  // default one.
  if (caption && *caption) {
    caption_ = caption;
    has_caption_ = true;
  }
}

int kvCError::Report(HWND owner, const char* text) {
  return MessageBoxA(owner, text ? text : "", GetCaption(), MB_OK);
}

const char* kvCFileError::TextOf(int code) {
  switch (code) {
    case kOpen: return "ファイルのオープンに失敗しました";
    case kRead: return "ファイルの読み込みに失敗しました";
    case kWrite: return "ファイルの書き込みに失敗しました";
    case kSeek: return "ファイルのシークに失敗しました";
    case kClose: return "ファイルのクローズに失敗しました";
    default: return "ファイルエラーが発生しました";
  }
}

int kvCFileError::Report(HWND owner, const char*) { return kvCError::Report(owner, TextOf(code_)); }

const char* kvCBitmapError::TextOf(int code) {
  switch (code) {
    case kCreate: return "ビットマップの作成に失敗しました";
    case kSave: return "ビットマップの保存に失敗しました";
    default: return "";
  }
}

int kvCBitmapError::Report(HWND owner, const char*) { return kvCError::Report(owner, TextOf(code_)); }

const char* kvCDirectSoundError::TextOf(int code) {
  if (code == 0) return "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません";
  return "DirectSoundでエラーが発生しました";
}

int kvCDirectSoundError::Report(HWND owner, const char*) { return kvCError::Report(owner, TextOf(code_)); }
