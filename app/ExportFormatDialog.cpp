// The Export Audio command's small dialog: sample format, sample rate and loudness target.
#include "app/ExportFormatDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

namespace yammle {

namespace {

// Builds a modal form, runs it and turns the state of its widgets into an AudioFormat. The helpers
// each make one input with the dialog as its parent; the dialog lives on the stack of
// askExportFormat and deletes them when it goes out of scope. Each combo box entry stores its
// value as item data beside the caption, so the choice is read back without parsing text.
QComboBox* sampleFormatChoice(OutputKind kind, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName("sampleFormat");
    choice->addItem("16-bit", static_cast<int>(SampleFormat::Pcm16));
    choice->addItem("24-bit", static_cast<int>(SampleFormat::Pcm24));
    // FLAC holds whole numbers only; Ogg Vorbis has no sample format of its own.
    if (kind == OutputKind::Wav) {
        choice->addItem("32-bit float", static_cast<int>(SampleFormat::Float));
    }
    // A disabled box keeps its first entry current, so for Ogg askExportFormat still reads Pcm16
    // from it.
    choice->setEnabled(kind != OutputKind::Ogg);
    return choice;
}

QComboBox* sampleRateChoice(QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName("sampleRate");
    // The program's own rate first.
    choice->addItem(QString("%1 Hz").arg(SAMPLE_RATE_HZ), SAMPLE_RATE_HZ);
    for (const int32_t rateHz : OUTPUT_RATES_HZ) {
        // That rate already heads the list and would otherwise appear twice.
        if (rateHz != SAMPLE_RATE_HZ) {
            choice->addItem(QString("%1 Hz").arg(rateHz), rateHz);
        }
    }
    return choice;
}

QDoubleSpinBox* loudnessTarget(QWidget* parent) {
    auto* target = new QDoubleSpinBox(parent);
    target->setObjectName("loudnessLufs");
    // The range must be set before the value: a QDoubleSpinBox starts with 0 to 99.99 and would
    // clamp the proposed -16.0 to 0.
    target->setRange(LOUDNESS_LOW_LUFS, LOUDNESS_HIGH_LUFS);
    target->setDecimals(1);
    target->setSuffix(" LUFS");
    target->setValue(PROPOSED_LOUDNESS_LUFS);
    // Matches the check box, which starts unticked; toggled is emitted only on a change, so it
    // would not set this first state.
    target->setEnabled(false);
    return target;
}

} // namespace

std::optional<AudioFormat> askExportFormat(QWidget* owner, OutputKind kind) {
    QDialog dialog(owner);
    dialog.setWindowTitle("Export Audio");
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QFormLayout(&dialog);
    QComboBox* sampleFormat = sampleFormatChoice(kind, &dialog);
    QComboBox* sampleRate = sampleRateChoice(&dialog);
    auto* loudnessOn = new QCheckBox("Normalise loudness to", &dialog);
    loudnessOn->setObjectName("loudnessOn");
    QDoubleSpinBox* loudness = loudnessTarget(&dialog);
    QObject::connect(loudnessOn, &QCheckBox::toggled, loudness, &QWidget::setEnabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow("Samples:", sampleFormat);
    layout->addRow("Sample rate:", sampleRate);
    layout->addRow(loudnessOn, loudness);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    AudioFormat format;
    format.sampleFormat = static_cast<SampleFormat>(sampleFormat->currentData().toInt());
    format.sampleRateHz = sampleRate->currentData().toInt();
    // Unticked, loudnessLufs keeps the state AudioFormat starts with, although the spin box still
    // holds a number.
    if (loudnessOn->isChecked()) {
        format.loudnessLufs = loudness->value();
    }
    return format;
}

} // namespace yammle
