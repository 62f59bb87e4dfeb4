#include "LogoPictures.h"

#include "Graphics.h"
#include "Jpeg.h"
#include "SysUtils.h"

bool LoadReadablePicture(TPicture* picture, const String& file) {
  if (file.empty() || !FileExists(file)) return false;
  try {
    picture->LoadFromFile(file);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool IsReadableJpeg(const String& file) {
  TJPEGImage jpeg;
  try {
    jpeg.LoadFromFile(file);
  } catch (const Exception&) {
    return false;
  }
  return !jpeg.Empty();
}

String UnreadableLogoMessage(int language) {
  if (language == 1) return L"The logo must be a readable JPEG picture. The picture was not imported.";
  return L"标志图片必须是可读的JPEG图片，此图片未导入。";
}
