/*
 * Holds the platform layer's texts as one fixed table per language, and the process-wide current
 * language behind a mutex. platformText looks a key up by locale name. It falls back from the full
 * name to its language part, then to English. The one-argument form reads the current language,
 * which setPlatformLocale may change from any thread.
 */
#include "strings/platform_strings.h"

#include <mutex>

namespace velmor::platform {
namespace {

// In the order of PlatformText: the three rows, the confirmation of Copy, the
// lines of a failed action, the settings, the widget's line, the file
// dialog's filter of PNG images.
constexpr std::array<PlatformTextTable, 14> kTables = {{
    {"en",
     {"Save a copy…", "Open with…", "Copy", "Copied", "No program can open this file.", "The copy could not be saved.",
      "The file could not be copied.", "The system settings could not be opened.", "velmor could not be opened.",
      "PNG image"}},
    {"de",
     {"Kopie speichern…", "Öffnen mit…", "Kopieren", "Kopiert", "Kein Programm kann diese Datei öffnen.",
      "Die Kopie konnte nicht gespeichert werden.", "Die Datei konnte nicht kopiert werden.",
      "Die Systemeinstellungen konnten nicht geöffnet werden.", "velmor konnte nicht geöffnet werden.", "PNG-Bild"}},
    {"es",
     {"Guardar una copia…", "Abrir con…", "Copiar", "Copiado", "Ningún programa puede abrir este archivo.",
      "No se ha podido guardar la copia.", "No se ha podido copiar el archivo.",
      "No se han podido abrir los ajustes del sistema.", "No se ha podido abrir velmor.", "Imagen PNG"}},
    {"fr",
     {"Enregistrer une copie…", "Ouvrir avec…", "Copier", "Copié", "Aucun programme ne peut ouvrir ce fichier.",
      "La copie n'a pas pu être enregistrée.", "Le fichier n'a pas pu être copié.",
      "Les réglages du système n'ont pas pu être ouverts.", "velmor n'a pas pu être ouvert.", "Image PNG"}},
    {"it",
     {"Salva una copia…", "Apri con…", "Copia", "Copiato", "Nessun programma può aprire questo file.",
      "Impossibile salvare la copia.", "Impossibile copiare il file.", "Impossibile aprire le impostazioni di sistema.",
      "Impossibile aprire velmor.", "Immagine PNG"}},
    {"ja",
     {"コピーを保存…", "プログラムで開く…", "コピー", "コピーしました", "このファイルを開けるプログラムがありません。",
      "コピーを保存できませんでした。", "ファイルをコピーできませんでした。", "システム設定を開けませんでした。",
      "velmorを開けませんでした。", "PNG画像"}},
    {"ko",
     {"사본 저장…", "다음으로 열기…", "복사", "복사했어요", "이 파일을 열 수 있는 프로그램이 없어요.",
      "사본을 저장하지 못했어요.", "파일을 복사하지 못했어요.", "시스템 설정을 열지 못했어요.",
      "velmor를 열지 못했어요.", "PNG 이미지"}},
    {"nl",
     {"Kopie bewaren…", "Open met…", "Kopieer", "Gekopieerd", "Geen enkel programma kan dit bestand openen.",
      "De kopie kon niet worden bewaard.", "Het bestand kon niet worden gekopieerd.",
      "De systeeminstellingen konden niet worden geopend.", "velmor kon niet worden geopend.", "PNG-afbeelding"}},
    {"pl",
     {"Zapisz kopię…", "Otwórz za pomocą…", "Kopiuj", "Skopiowano", "Żaden program nie może otworzyć tego pliku.",
      "Nie udało się zapisać kopii.", "Nie udało się skopiować pliku.", "Nie udało się otworzyć ustawień systemowych.",
      "Nie udało się otworzyć aplikacji velmor.", "Obraz PNG"}},
    {"pt_BR",
     {"Salvar uma cópia…", "Abrir com…", "Copiar", "Copiado", "Nenhum programa consegue abrir este arquivo.",
      "Não foi possível salvar a cópia.", "Não foi possível copiar o arquivo.",
      "Não foi possível abrir os ajustes do sistema.", "Não foi possível abrir o velmor.", "Imagem PNG"}},
    {"ru",
     {"Сохранить копию…", "Открыть с помощью…", "Копировать", "Скопировано",
      "Нет программы, которая может открыть этот файл.", "Не удалось сохранить копию.", "Не удалось скопировать файл.",
      "Не удалось открыть системные настройки.", "Не удалось открыть velmor.", "Изображение PNG"}},
    {"tr",
     {"Bir kopyasını kaydet…", "Birlikte aç…", "Kopyala", "Kopyalandı", "Bu dosyayı açabilecek bir program yok.",
      "Kopya kaydedilemedi.", "Dosya kopyalanamadı.", "Sistem ayarları açılamadı.", "velmor açılamadı.",
      "PNG görüntüsü"}},
    {"zh",
     {"存储副本…", "打开方式…", "复制", "已复制", "没有可以打开此文件的程序。", "无法存储副本。", "无法复制文件。",
      "无法打开系统设置。", "无法打开 velmor。", "PNG 图像"}},
    {"zh_Hant",
     {"儲存副本…", "開啟方式…", "複製", "已複製", "沒有可以開啟此檔案的程式。", "無法儲存副本。", "無法複製檔案。",
      "無法開啟系統設定。", "無法開啟 velmor。", "PNG 影像"}},
}};

// Guards currentLocale, which setPlatformLocale writes and platformLocale copies out.
std::mutex localeMutex;
// English until setPlatformLocale is called, matching kTables.front().
std::string currentLocale = "en";

// A linear scan with an exact, case-sensitive match. "pt_BR" finds its table and "pt_br" does not;
// the caller then tries "pt", which also fails, so the text comes out in English.
const PlatformTextTable* tableNamed(std::string_view name) {
  for (const PlatformTextTable& table : kTables)
    if (table.localeName == name) return &table;
  return nullptr;
}

}  // namespace

// A reference to the static array, valid for the whole program.
const std::array<PlatformTextTable, 14>& platformTextTables() { return kTables; }

std::string_view platformText(PlatformText key, std::string_view localeName) {
  const PlatformTextTable* table = tableNamed(localeName);
  // Cuts at the first '_' or '-'. "de_AT" and "de-AT" fall back to "de", and "zh_Hant_TW" falls
  // back to "zh", not "zh_Hant". With neither character, find_first_of gives npos, substr keeps
  // the whole name, and this lookup repeats the first.
  if (!table) table = tableNamed(localeName.substr(0, localeName.find_first_of("_-")));
  // Any name still unmatched, an empty one included, lands on English, the first table.
  if (!table) table = &kTables.front();
  // The key's enum value is the index. The view points into static storage, so it stays valid
  // after the locale changes.
  return table->texts[static_cast<std::size_t>(key)];
}

// platformLocale returns a temporary string, but the returned view points into kTables, not into
// that temporary, so it outlives it.
std::string_view platformText(PlatformText key) { return platformText(key, platformLocale()); }

// Any name is stored, even one with no table; platformText falls back when it looks the name up.
void setPlatformLocale(std::string_view localeName) {
  const std::lock_guard lock(localeMutex);
  currentLocale = std::string(localeName);
}

// Returns a copy, so no caller holds a reference into a string that another thread may reassign.
std::string platformLocale() {
  const std::lock_guard lock(localeMutex);
  return currentLocale;
}

}  // namespace velmor::platform
